-- The data exchange file. An export view gives a section's columns in the order that its importer reads them, and names
-- each related row by its name, since ids differ between databases; a trailing [Id] or [OperatorId] serves the choice of
-- carriers and is not written. A map view gives each row's key as the importer composes it: ids in decimal, dates as
-- YYYYMMDD, and what is NULL as the empty text, or day zero and 0, as the file carries it.

CREATE VIEW [e_user] AS
SELECT u.[Login], u.[Name], u.[Ext], e.[Name] AS [EnterpriseName], d.[Name] AS [DepartmentName],
       a.[Name] AS [AbonentName], u.[Note]
FROM [user] u
LEFT JOIN [enterprise] e ON e.[Id] = u.[EnterpriseId]
LEFT JOIN [department] d ON d.[Id] = u.[DepartmentId]
LEFT JOIN [abonent] a ON a.[Id] = u.[AbonentId];

CREATE VIEW [e_operation] AS
SELECT u.[Login] AS [UserLogin], o.[GUID], o.[Name], o.[TimeStarted], o.[TimeFinished]
FROM [operation] o
LEFT JOIN [user] u ON u.[Id] = o.[UserId];

CREATE VIEW [e_settings] AS
SELECT [CompanyName], [CompanyAddress], [CompanyEmail], [CompanyURL], [CompanyFax], [CompanyPhone], [DefaultCountryCode],
       [DefaultCityCode], [InternationalPrefix], [LongDistancePrefix], [RegionalPrefix], [MFO], [Bank], [OKPO], [Account],
       [Director], [Accountant], [Regional_SupportEmail], [Regional_SalesEmail], [Regional_Web],
       CAST(NULL AS TEXT) AS [Unused1], CAST(NULL AS TEXT) AS [Unused2], [AppVersionBuild], [AppVersionDate],
       [InitialSetupIsDone], [SnifferSetupIsDone], [Reserv1], [Reserv2], [Reserv3], [Reserv4], [Reserv5], [Reserv6],
       [Reserv7], [Reserv8], [DefaultRegionCode], [InternationalDialPrefix], [LongDistanceDialPrefix],
       [RegionalDialPrefix], [CoAccessPrefix], [InternalNumberMask], [DefaultAreaCode]
FROM [settings];

CREATE VIEW [e_device] AS
SELECT [DeviceTypeId], [Name], [DeviceVendorName], [DeviceModelName], [DeviceVersion], [DateFormat], [MinDialLength],
       [MinDuration], [MinCost], [SaveIncoming], [SaveOutgoing], [SaveInternal], [SaveToDb], [SaveToLog], [CallEndTime],
       [LogDir], [CheckUniqueCDR], [NoDataTimeout]
FROM [device];

CREATE VIEW [e_trunk_group] AS
SELECT v.[Name] AS [DeviceName], g.[Name], g.[Note]
FROM [trunk_group] g
LEFT JOIN [device] v ON v.[Id] = g.[DeviceId];

CREATE VIEW [e_operator] AS
SELECT [Name], [Country_code], [IsActive], [Note], [Default], [Id] FROM [operator];

CREATE VIEW [e_trunk] AS
SELECT o.[Name] AS [OperatorName], g.[Name] AS [TrunkGroupName], v.[Name] AS [DeviceName], t.[Name], t.[LinePhoneNumber],
       t.[Note], n.[GUID] AS [OperationGUID]
FROM [trunk] t
LEFT JOIN [operator] o ON o.[Id] = t.[OperatorId]
LEFT JOIN [trunk_group] g ON g.[Id] = t.[TrunkGroupId]
LEFT JOIN [device] v ON v.[Id] = g.[DeviceId]
LEFT JOIN [operation] n ON n.[Id] = t.[OperationId];

CREATE VIEW [e_tenant] AS
SELECT [Code], [Name], [Note] FROM [tenant];

CREATE VIEW [e_replace_map] AS
SELECT r.[Position], r.[Source_Prefix], r.[Source_Trunk], so.[Name] AS [SourceOperatorName], r.[Source_LinePhoneNumber],
       r.[Source_Ext], r.[Source_AcctCode], sv.[Name] AS [SourceDeviceName], st.[Name] AS [SourceTenantName],
       r.[Destination_Prefix], dop.[Name] AS [DestinationOperatorName], r.[Destination_Trunk],
       r.[Destination_LinePhoneNumber], r.[Destination_Ext], r.[Destination_AcctCode],
       dt.[Name] AS [DestinationTenantName], r.[Operation], r.[Source_CallType], r.[Source_CallDirection],
       r.[Source_CallCategory], r.[Destination_CallType], r.[Destination_CallDirection], r.[Destination_CallCategory],
       r.[Code]
FROM [replace_map] r
LEFT JOIN [operator] so ON so.[Id] = r.[Source_OperatorId]
LEFT JOIN [device] sv ON sv.[Id] = r.[Source_DeviceId]
LEFT JOIN [tenant] st ON st.[Id] = r.[Source_TenantId]
LEFT JOIN [operator] dop ON dop.[Id] = r.[Destination_OperatorId]
LEFT JOIN [tenant] dt ON dt.[Id] = r.[Destination_TenantId];

CREATE VIEW [e_tel_code] AS
SELECT c.[Country_code], c.[City_code], c.[Region_code], c.[Full_code], c.[CountryName], c.[CityName], c.[RegionName],
       c.[IsMobile], c.[Note], n.[GUID] AS [OperationGUID]
FROM [tel_code] c
LEFT JOIN [operation] n ON n.[Id] = c.[OperationId];

CREATE VIEW [e_phonebook_category] AS
SELECT k.[Name], k.[Note], n.[GUID] AS [OperationGUID]
FROM [phonebook_category] k
LEFT JOIN [operation] n ON n.[Id] = k.[OperationId];

CREATE VIEW [e_phonebook_list] AS
SELECT l.[Name], l.[Note], n.[GUID] AS [OperationGUID]
FROM [phonebook_list] l
LEFT JOIN [operation] n ON n.[Id] = l.[OperationId];

CREATE VIEW [e_company] AS
SELECT c.[Name], c.[Country], c.[City], c.[Address], c.[Email], c.[Web], c.[Note], n.[GUID] AS [OperationGUID]
FROM [company] c
LEFT JOIN [operation] n ON n.[Id] = c.[OperationId];

CREATE VIEW [e_phonebook] AS
SELECT p.[Name], p.[Department], p.[JobTitle], p.[Email], p.[Address], p.[Ext], p.[RoomNo], p.[Note],
       c.[Name] AS [CompanyName], k.[Name] AS [CategoryName], n.[GUID] AS [OperationGUID], u.[Login] AS [UserLogin]
FROM [phonebook] p
LEFT JOIN [company] c ON c.[Id] = p.[CompanyId]
LEFT JOIN [phonebook_category] k ON k.[Id] = p.[CategoryId]
LEFT JOIN [operation] n ON n.[Id] = p.[OperationId]
LEFT JOIN [user] u ON u.[Id] = p.[UserId];

CREATE VIEW [e_phonebook_phone] AS
SELECT f.[Phone], f.[Country_code], f.[City_code], f.[Region_code], p.[Name] AS [PhonebookName],
       c.[Name] AS [CompanyName], t.[Name] AS [PhoneTypeName], f.[Note], n.[GUID] AS [OperationGUID]
FROM [phonebook_phone] f
LEFT JOIN [phonebook] p ON p.[Id] = f.[PhonebookId]
LEFT JOIN [company] c ON c.[Id] = p.[CompanyId]
LEFT JOIN [phone_type] t ON t.[Id] = f.[PhoneTypeId]
LEFT JOIN [operation] n ON n.[Id] = f.[OperationId];

CREATE VIEW [e_phonebook_list_rel] AS
SELECT p.[Name] AS [PhonebookName], c.[Name] AS [CompanyName], l.[Name] AS [PhonebookListName],
       n.[GUID] AS [OperationGUID]
FROM [phonebook_list_rel] r
LEFT JOIN [phonebook] p ON p.[Id] = r.[PhonebookId]
LEFT JOIN [company] c ON c.[Id] = p.[CompanyId]
LEFT JOIN [phonebook_list] l ON l.[Id] = r.[ListId]
LEFT JOIN [operation] n ON n.[Id] = r.[OperationId];

CREATE VIEW [e_enterprise] AS
SELECT e.[Name], e.[Note], n.[GUID] AS [OperationGUID]
FROM [enterprise] e
LEFT JOIN [operation] n ON n.[Id] = e.[OperationId];

CREATE VIEW [e_department] AS
SELECT d.[Name], d.[Note], e.[Name] AS [EnterpriseName], n.[GUID] AS [OperationGUID]
FROM [department] d
LEFT JOIN [enterprise] e ON e.[Id] = d.[EnterpriseId]
LEFT JOIN [operation] n ON n.[Id] = d.[OperationId];

CREATE VIEW [e_abonent] AS
SELECT a.[Name], a.[Note], d.[Name] AS [DepartmentName], e.[Name] AS [EnterpriseName], n.[GUID] AS [OperationGUID]
FROM [abonent] a
LEFT JOIN [department] d ON d.[Id] = a.[DepartmentId]
LEFT JOIN [enterprise] e ON e.[Id] = d.[EnterpriseId]
LEFT JOIN [operation] n ON n.[Id] = a.[OperationId];

CREATE VIEW [e_acct_code] AS
SELECT x.[AcctCode], x.[DateFrom], x.[Process], x.[Note], a.[Name] AS [AbonentName], d.[Name] AS [DepartmentName],
       e.[Name] AS [EnterpriseName], v.[Name] AS [DeviceName], n.[GUID] AS [OperationGUID]
FROM [acct_code] x
LEFT JOIN [abonent] a ON a.[Id] = x.[AbonentId]
LEFT JOIN [department] d ON d.[Id] = a.[DepartmentId]
LEFT JOIN [enterprise] e ON e.[Id] = d.[EnterpriseId]
LEFT JOIN [device] v ON v.[Id] = x.[DeviceId]
LEFT JOIN [operation] n ON n.[Id] = x.[OperationId];

CREATE VIEW [e_ext] AS
SELECT x.[Ext], x.[DateFrom], x.[Process], x.[Note], a.[Name] AS [AbonentName], d.[Name] AS [DepartmentName],
       e.[Name] AS [EnterpriseName], v.[Name] AS [DeviceName], n.[GUID] AS [OperationGUID]
FROM [ext] x
LEFT JOIN [abonent] a ON a.[Id] = x.[AbonentId]
LEFT JOIN [department] d ON d.[Id] = a.[DepartmentId]
LEFT JOIN [enterprise] e ON e.[Id] = d.[EnterpriseId]
LEFT JOIN [device] v ON v.[Id] = x.[DeviceId]
LEFT JOIN [operation] n ON n.[Id] = x.[OperationId];

CREATE VIEW [e_mobile_no] AS
SELECT m.[MobileNumber], m.[Note], m.[SubscriptionFee], m.[Limit], m.[Correction], a.[Name] AS [AbonentName],
       d.[Name] AS [DepartmentName], e.[Name] AS [EnterpriseName], n.[GUID] AS [OperationGUID]
FROM [mobile_no] m
LEFT JOIN [abonent] a ON a.[Id] = m.[AbonentId]
LEFT JOIN [department] d ON d.[Id] = a.[DepartmentId]
LEFT JOIN [enterprise] e ON e.[Id] = d.[EnterpriseId]
LEFT JOIN [operation] n ON n.[Id] = m.[OperationId];

CREATE VIEW [e_currency] AS
SELECT [Name], [Code], [Note], [Default] FROM [currency];

CREATE VIEW [e_currency_rate] AS
SELECT c.[Name] AS [CurrencyName], r.[DateFrom], r.[Rate], r.[Note]
FROM [currency_rate] r
LEFT JOIN [currency] c ON c.[Id] = r.[CurrencyId];

CREATE VIEW [e_profile] AS
SELECT [Name], [Note], [Default] FROM [profile];

CREATE VIEW [e_profile_data] AS
SELECT p.[Name] AS [ProfileName], d.[DateFrom], d.[TariffInterval], d.[MinTime], d.[FreeTime], d.[TruncatedTime],
       d.[TimeCorrection], d.[Multiplier], d.[Addition], d.[SoftTimeBegin], d.[SoftTimeEnd], d.[NightTimeBegin],
       d.[NightTimeEnd]
FROM [profile_data] d
LEFT JOIN [profile] p ON p.[Id] = d.[ProfileId];

CREATE VIEW [e_vat] AS
SELECT o.[Name] AS [OperatorName], v.[DateFrom], v.[Vat], v.[Note], v.[OperatorId]
FROM [vat] v
LEFT JOIN [operator] o ON o.[Id] = v.[OperatorId];

CREATE VIEW [e_holiday] AS
SELECT o.[Name] AS [OperatorName], h.[Name], h.[Day], h.[Month], h.[Year], h.[OperatorId]
FROM [holiday] h
LEFT JOIN [operator] o ON o.[Id] = h.[OperatorId];

CREATE VIEW [e_zone] AS
SELECT o.[Name] AS [OperatorName], z.[Name], z.[Note], z.[OperatorId]
FROM [zone] z
LEFT JOIN [operator] o ON o.[Id] = z.[OperatorId];

CREATE VIEW [e_zone_code] AS
SELECT o.[Name] AS [OperatorName], z.[Name] AS [ZoneName], c.[Full_code], z.[OperatorId]
FROM [zone_code] c
JOIN [zone] z ON z.[Id] = c.[ZoneId]
LEFT JOIN [operator] o ON o.[Id] = z.[OperatorId];

CREATE VIEW [e_zone_tariff] AS
SELECT o.[Name] AS [OperatorName], z.[Name] AS [ZoneName], c.[Name] AS [CurrencyName], p.[Name] AS [ProfileName],
       t.[DateFrom], t.[Tariff], t.[SoftTariff], t.[NightTariff], t.[SaturdayTariff], t.[SundayTariff], t.[HolidayTariff],
       z.[OperatorId]
FROM [zone_tariff] t
JOIN [zone] z ON z.[Id] = t.[ZoneId]
LEFT JOIN [operator] o ON o.[Id] = z.[OperatorId]
LEFT JOIN [currency] c ON c.[Id] = t.[CurrencyId]
LEFT JOIN [profile] p ON p.[Id] = t.[ProfileId];

CREATE VIEW [e_zone_code_tariff] AS
SELECT o.[Name] AS [OperatorName], z.[Name] AS [ZoneName], k.[Full_code], c.[Name] AS [CurrencyName],
       p.[Name] AS [ProfileName], t.[DateFrom], t.[Tariff], t.[SoftTariff], t.[NightTariff], t.[SaturdayTariff],
       t.[SundayTariff], t.[HolidayTariff], z.[OperatorId]
FROM [zone_code_tariff] t
JOIN [zone_code] k ON k.[Id] = t.[ZoneCodeId]
JOIN [zone] z ON z.[Id] = k.[ZoneId]
LEFT JOIN [operator] o ON o.[Id] = z.[OperatorId]
LEFT JOIN [currency] c ON c.[Id] = t.[CurrencyId]
LEFT JOIN [profile] p ON p.[Id] = t.[ProfileId];

CREATE VIEW [e_user_function] AS
SELECT u.[Login] AS [UserLogin], f.[AccessFunctionId] FROM [user_function] f JOIN [user] u ON u.[Id] = f.[UserId];

CREATE VIEW [e_user_refbook] AS
SELECT u.[Login] AS [UserLogin], r.[AccessRefbookId] FROM [user_refbook] r JOIN [user] u ON u.[Id] = r.[UserId];

CREATE VIEW [e_user_report] AS
SELECT u.[Login] AS [UserLogin], r.[ReportId] FROM [user_report] r JOIN [user] u ON u.[Id] = r.[UserId];

CREATE VIEW [e_user_cti_line] AS
SELECT u.[Login] AS [UserLogin], l.[LineName] FROM [user_cti_line] l JOIN [user] u ON u.[Id] = l.[UserId];

CREATE VIEW [phonebook_map_vw] AS
SELECT p.[Id], COALESCE(p.[Name], '') || COALESCE(c.[Name], '') AS [Name]
FROM [phonebook] p
LEFT JOIN [company] c ON c.[Id] = p.[CompanyId];

CREATE VIEW [phonebook_phone_map_vw] AS
SELECT [Id], COALESCE([Country_code], '') || COALESCE([City_code], '') || COALESCE([Region_code], '') ||
             COALESCE([Phone], '') AS [Name]
FROM [phonebook_phone];

CREATE VIEW [phonebook_list_rel_map_vw] AS
SELECT r.[Id], COALESCE(p.[Name], '') || COALESCE(c.[Name], '') || COALESCE(l.[Name], '') AS [Name]
FROM [phonebook_list_rel] r
LEFT JOIN [phonebook] p ON p.[Id] = r.[PhonebookId]
LEFT JOIN [company] c ON c.[Id] = p.[CompanyId]
LEFT JOIN [phonebook_list] l ON l.[Id] = r.[ListId];

CREATE VIEW [department_map_vw] AS
SELECT [Id], CAST(COALESCE([EnterpriseId], 0) AS TEXT) || '_' || COALESCE([Name], '') AS [Name] FROM [department];

CREATE VIEW [abonent_map_vw] AS
SELECT [Id], CAST(COALESCE([DepartmentId], 0) AS TEXT) || '_' || COALESCE([Name], '') AS [Name] FROM [abonent];

CREATE VIEW [ext_map_vw] AS
SELECT [Id], CAST(COALESCE([DeviceId], 0) AS TEXT) || '_' ||
             COALESCE(replace(substr(CAST([DateFrom] AS TEXT), 1, 10), '-', ''), '18991230') || '_' ||
             COALESCE([Ext], '') AS [Name]
FROM [ext];

CREATE VIEW [acct_code_map_vw] AS
SELECT [Id], CAST(COALESCE([DeviceId], 0) AS TEXT) || '_' ||
             COALESCE(replace(substr(CAST([DateFrom] AS TEXT), 1, 10), '-', ''), '18991230') || '_' ||
             COALESCE([AcctCode], '') AS [Name]
FROM [acct_code];

CREATE VIEW [mobile_no_map_vw] AS
SELECT [Id], COALESCE([MobileNumber], '') AS [Name] FROM [mobile_no];

CREATE VIEW [tel_code_map_vw] AS
SELECT [Id], COALESCE([Full_code], '') AS [Name] FROM [tel_code];

CREATE VIEW [operator_map_vw] AS
SELECT [Id], COALESCE([Name], '') AS [Name] FROM [operator];

CREATE VIEW [zone_map_vw] AS
SELECT [Id], CAST(COALESCE([OperatorId], 0) AS TEXT) || '_' || COALESCE([Name], '') AS [Name] FROM [zone];

CREATE VIEW [zone_code_map_vw] AS
SELECT [Id], CAST([ZoneId] AS TEXT) || '_' || COALESCE([Full_code], '') AS [Name] FROM [zone_code];

CREATE VIEW [zone_tariff_map_vw] AS
SELECT [Id], CAST([ZoneId] AS TEXT) || '_' ||
             COALESCE(replace(substr(CAST([DateFrom] AS TEXT), 1, 10), '-', ''), '18991230') AS [Name]
FROM [zone_tariff];

CREATE VIEW [zone_code_tariff_map_vw] AS
SELECT [Id], CAST([ZoneCodeId] AS TEXT) || '_' ||
             COALESCE(replace(substr(CAST([DateFrom] AS TEXT), 1, 10), '-', ''), '18991230') AS [Name]
FROM [zone_code_tariff];

CREATE VIEW [currency_rate_map_vw] AS
SELECT [Id], CAST(COALESCE([CurrencyId], 0) AS TEXT) || '_' ||
             COALESCE(replace(substr(CAST([DateFrom] AS TEXT), 1, 10), '-', ''), '18991230') AS [Name]
FROM [currency_rate];

CREATE VIEW [holiday_map_vw] AS
SELECT [Id], CAST([OperatorId] AS TEXT) || '_' || CAST([Day] AS TEXT) || '_' || CAST([Month] AS TEXT) || '_' ||
             CAST(COALESCE([Year], 0) AS TEXT) AS [Name]
FROM [holiday];

CREATE VIEW [profile_data_map_vw] AS
SELECT [Id], CAST([ProfileId] AS TEXT) || '_' ||
             COALESCE(replace(substr(CAST([DateFrom] AS TEXT), 1, 10), '-', ''), '18991230') AS [Name]
FROM [profile_data];

CREATE VIEW [vat_map_vw] AS
SELECT [Id], CAST([OperatorId] AS TEXT) || '_' ||
             COALESCE(replace(substr(CAST([DateFrom] AS TEXT), 1, 10), '-', ''), '18991230') AS [Name]
FROM [vat];

CREATE VIEW [trunk_group_map_vw] AS
SELECT [Id], CAST([DeviceId] AS TEXT) || '_' || COALESCE([Name], '') AS [Name] FROM [trunk_group];

CREATE VIEW [trunk_map_vw] AS
SELECT [Id], CAST(COALESCE([TrunkGroupId], 0) AS TEXT) || '_' || COALESCE([Name], '') AS [Name] FROM [trunk];

CREATE VIEW [user_map_vw] AS
SELECT [Id], [Login] AS [Name] FROM [user];
