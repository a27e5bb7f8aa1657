-- What the filter and the call properties of the CTI desktop show.

CREATE VIEW [cti_call_direction_vw] AS SELECT [Id], [Name] FROM [tapi_call_origin];

CREATE VIEW [cti_call_category_vw] AS SELECT [Id], [Name] FROM [call_category];

CREATE VIEW [cti_call_type_vw] AS SELECT [Id], [Name] FROM [tapi_call_reason];

-- Despite their names both views are of [cti_call], whose ids the grid has. What only a mobile call has is empty.
CREATE VIEW [ppg_common_mob_vw] AS
SELECT c.[Id], c.[CallDate], c.[CallTime], c.[PhoneNumber], c.[DialNumber], c.[Duration], c.[Note],
       enterprise.[Name] AS [EnterpriseName], department.[Name] AS [DepartmentName], abonent.[Name] AS [AbonentName],
       code.[Country_code], code.[CountryName], code.[City_code], code.[CityName], code.[Region_code], code.[RegionName],
       origin.[Name] AS [CallDirection], category.[Name] AS [CallCategory], reason.[Name] AS [CallType],
       '' AS [MobileNumber], 0 AS [Cost], 0 AS [Cost2],
       '' AS [OperatorsDescription], '' AS [OperatorsDestination], '' AS [OperationName]
FROM [cti_call] c
LEFT JOIN [abonent] ON c.[AbonentId] = abonent.[Id]
LEFT JOIN [department] ON abonent.[DepartmentId] = department.[Id]
LEFT JOIN [enterprise] ON department.[EnterpriseId] = enterprise.[Id]
LEFT JOIN [tel_code] code ON c.[TelCodeId] = code.[Id]
LEFT JOIN [tapi_call_origin] origin ON c.[TOrigin] = origin.[Id]
LEFT JOIN [call_category] category ON c.[CallCategoryId] = category.[Id]
LEFT JOIN [tapi_call_reason] reason ON c.[TReason] = reason.[Id];

-- The names of each contact's lists in one text. The engines have no common aggregate that joins texts.
CREATE VIEW [phonebook_list_names_vw] AS
WITH RECURSIVE [entry] AS (
    SELECT m.[PhonebookId], l.[Name], ROW_NUMBER() OVER (PARTITION BY m.[PhonebookId] ORDER BY l.[Id] DESC) AS [Place]
    FROM [phonebook_member_vw] m
    JOIN [phonebook_list] l ON m.[ListId] = l.[Id]
    WHERE l.[Name] <> ''
), [joined] AS (
    SELECT [PhonebookId], [Name], [Place] FROM [entry] WHERE [Place] = 1
    UNION ALL
    SELECT e.[PhonebookId], e.[Name] || ', ' || j.[Name], e.[Place]
    FROM [joined] j
    JOIN [entry] e ON e.[PhonebookId] = j.[PhonebookId] AND e.[Place] = j.[Place] + 1
)
SELECT [PhonebookId], [Name] AS [ListName]
FROM [joined]
WHERE ([PhonebookId], [Place]) IN (SELECT [PhonebookId], MAX([Place]) FROM [entry] GROUP BY [PhonebookId]);

CREATE VIEW [ppg_destination_mob_vw] AS
SELECT c.[Id], contact.*, lists.[ListName]
FROM [cti_call] c
LEFT JOIN [ppg_contact_vw] contact ON c.[PhonebookId] = contact.[PhonebookId]
LEFT JOIN [phonebook_list_names_vw] lists ON c.[PhonebookId] = lists.[PhonebookId];
