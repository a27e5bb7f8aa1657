-- What the reference books of the call pipeline read.

-- Every telephone code, with the digits that a full number begins with.
CREATE VIEW [full_tel_code_vw] AS
SELECT [Id], [IsMobile], [Country_code], [City_code], [Region_code],
       COALESCE([Country_code], '') || COALESCE([City_code], '') || COALESCE([Region_code], '') AS [FullCode]
FROM [tel_code];

CREATE VIEW [collection_operator_vw] AS
SELECT [Id], [Name] FROM [operator];

CREATE VIEW [default_operator_vw] AS
SELECT * FROM [operator] WHERE [Default] <> 0;

-- The zone codes with the operator whose zone each is in.
CREATE VIEW [collection_zone_code_vw] AS
SELECT c.[Id], c.[ZoneId], z.[OperatorId], c.[Full_code]
FROM [zone_code] c
JOIN [zone] z ON z.[Id] = c.[ZoneId]
WHERE z.[OperatorId] IS NOT NULL;

CREATE VIEW [collection_zone_tariff_vw] AS
SELECT * FROM [zone_tariff];

CREATE VIEW [collection_code_tariff_vw] AS
SELECT * FROM [zone_code_tariff];

-- One row for each number of a contact; [Id] is the contact's.
CREATE VIEW [tapi_phonebook_vw] AS
SELECT p.[Id], n.[FullNumber] AS [FullPhoneNumber], p.[Name], c.[Name] AS [CompanyName],
       p.[CategoryId] AS [PhonebookCategoryId], k.[Name] AS [PhonebookCategoryName]
FROM [phonebook_phone] n
JOIN [phonebook] p ON p.[Id] = n.[PhonebookId]
LEFT JOIN [company] c ON c.[Id] = p.[CompanyId]
LEFT JOIN [phonebook_category] k ON k.[Id] = p.[CategoryId];
