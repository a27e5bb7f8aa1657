-- What the operator's client reads.

-- The journal. A row without a time holds a note on a call that has not ended yet.
CREATE VIEW [cti_call_vw] AS
SELECT c.[Id], c.[GUID], c.[CallDateTime], c.[CallDate], c.[CallTime], c.[Ring], c.[Duration],
       c.[Ext], c.[DialNumber], c.[PhoneNumber], c.[Note], c.[UserCode], c.[UserAreaId],
       c.[TOrigin], origin.[Name] AS [TOriginName], c.[TReason], reason.[Name] AS [TReasonName], c.[TTrunk], c.[TTreatment],
       code.[Country_code], code.[City_code], code.[Region_code], code.[CountryName], code.[CityName], code.[RegionName],
       contact.[Id] AS [PhonebookId], contact.[Name] AS [PhonebookName],
       company.[Name] AS [PhonebookCompanyName], category.[Name] AS [PhonebookCategoryName],
       c.[AbonentId], abonent.[DepartmentId], department.[EnterpriseId]
FROM [cti_call] AS c
LEFT JOIN [tapi_call_origin] AS origin ON origin.[Id] = c.[TOrigin]
LEFT JOIN [tapi_call_reason] AS reason ON reason.[Id] = c.[TReason]
LEFT JOIN [tel_code] AS code ON code.[Id] = c.[TelCodeId]
LEFT JOIN [phonebook] AS contact ON contact.[Id] = c.[PhonebookId]
LEFT JOIN [company] ON company.[Id] = contact.[CompanyId]
LEFT JOIN [phonebook_category] AS category ON category.[Id] = contact.[CategoryId]
LEFT JOIN [abonent] ON abonent.[Id] = c.[AbonentId]
LEFT JOIN [department] ON department.[Id] = abonent.[DepartmentId]
WHERE c.[CallDateTime] IS NOT NULL;

-- The latest holder of each extension.
CREATE VIEW [ext_abonent_map_vw] AS
SELECT holder.[Ext] AS [Key], abonent.[Name]
FROM (SELECT [Ext], [AbonentId],
             ROW_NUMBER() OVER (PARTITION BY [Ext] ORDER BY [DateFrom] DESC NULLS LAST, [Id] DESC) AS [Age]
      FROM [ext]
      WHERE [Ext] <> '') AS holder
JOIN [abonent] ON abonent.[Id] = holder.[AbonentId]
WHERE holder.[Age] = 1;

-- The numbers of contacts with the names of their types.
CREATE VIEW [phonebook_phone_vw] AS
SELECT p.[Id], p.[PhonebookId], p.[Country_code], p.[City_code], p.[Region_code], p.[Phone], p.[Note],
       t.[Name] AS [PhoneTypeName]
FROM [phonebook_phone] AS p
LEFT JOIN [phone_type] AS t ON t.[Id] = p.[PhoneTypeId];

-- The same with each number's contact, for the search of the dial dialog.
CREATE VIEW [phonebook_search_vw] AS
SELECT contact.[Name], contact.[CompanyName], p.[Country_code], p.[City_code], p.[Region_code], p.[Phone], p.[PhoneTypeName]
FROM [phonebook_phone_vw] AS p
JOIN [phonebook_vw] AS contact ON contact.[Id] = p.[PhonebookId];
