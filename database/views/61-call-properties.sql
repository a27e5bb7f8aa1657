-- The tabs of the call properties window. Every join is outer, so a call shows whatever its processing got to.

CREATE VIEW [ppg_common_vw] AS
SELECT pbx_call.[Id], pbx_call.[CallDate], pbx_call.[CallTime], pbx_call.[Ext], pbx_call.[PhoneNumber], pbx_call.[DialNumber],
       pbx_call.[Duration], pbx_call.[Ring], pbx_call.[Cost], pbx_call.[VatAmount],
       pbx_call.[AcctCode], pbx_call.[Trunk], pbx_call.[LinePhoneNumber], pbx_call.[Note],
       enterprise.[Name] AS [EnterpriseName], department.[Name] AS [DepartmentName], abonent.[Name] AS [AbonentName],
       tel_code.[Country_code], tel_code.[CountryName], tel_code.[City_code], tel_code.[CityName],
       tel_code.[Region_code], tel_code.[RegionName],
       call_status.[Name] AS [CallStatus], call_direction.[Name] AS [CallDirection],
       call_category.[Name] AS [CallCategory], call_type.[Name] AS [CallType],
       tenant.[Name] AS [TenantName], device.[Name] AS [DeviceName], carrier.[Name] AS [OperatorName],
       operation.[Name] AS [OperationName]
FROM [pbx_call]
LEFT JOIN [abonent] ON pbx_call.[AbonentId] = abonent.[Id]
LEFT JOIN [department] ON abonent.[DepartmentId] = department.[Id]
LEFT JOIN [enterprise] ON department.[EnterpriseId] = enterprise.[Id]
LEFT JOIN [tel_code] ON pbx_call.[TelCodeId] = tel_code.[Id]
LEFT JOIN [call_status] ON pbx_call.[CallStatusId] = call_status.[Id]
LEFT JOIN [call_direction] ON pbx_call.[CallDirectionId] = call_direction.[Id]
LEFT JOIN [call_category] ON pbx_call.[CallCategoryId] = call_category.[Id]
LEFT JOIN [call_type] ON pbx_call.[CallTypeId] = call_type.[Id]
LEFT JOIN [tenant] ON pbx_call.[TenantId] = tenant.[Id]
LEFT JOIN [device] ON pbx_call.[DeviceId] = device.[Id]
LEFT JOIN [operator] carrier ON pbx_call.[OperatorId] = carrier.[Id]
LEFT JOIN [operation] ON pbx_call.[OperationId] = operation.[Id];

-- A contact with its company and category, as the tab "Направление" of any call table shows it.
CREATE VIEW [ppg_contact_vw] AS
SELECT phonebook.[Id] AS [PhonebookId], phonebook.[Name], phonebook.[JobTitle], phonebook.[Department], phonebook.[RoomNo],
       phonebook.[Address], phonebook.[Email], phonebook.[Note],
       company.[Name] AS [CompanyName], company.[Address] AS [CompanyAddress], company.[City], company.[Country],
       company.[Email] AS [CompanyEmail], company.[Web], company.[Note] AS [CompanyNote],
       category.[Name] AS [CategoryName]
FROM [phonebook]
LEFT JOIN [company] ON phonebook.[CompanyId] = company.[Id]
LEFT JOIN [phonebook_category] category ON phonebook.[CategoryId] = category.[Id];

CREATE VIEW [ppg_destination_vw] AS
SELECT pbx_call.[Id], contact.*
FROM [pbx_call]
LEFT JOIN [ppg_contact_vw] contact ON pbx_call.[PhonebookId] = contact.[PhonebookId];

-- A call that was never priced, such as an incoming one, has no status here.
CREATE VIEW [ppg_tariff_vw] AS
SELECT pbx_call.[Id] AS [CallId], pbx_call.[CallDate], pbx_call.[CallTime], pbx_call.[Duration],
       CASE WHEN info.[ProfileDataId] > 0 OR info.[CurrencyRateId] > 0 THEN pbx_call.[CallStatusId] END AS [CallStatusId],
       info.[ChargedDuration], info.[UsedTariff], info.[Addition], info.[Multiplier], info.[ZoneTariffId], info.[CodeTariffId],
       charge_period.[Name] AS [ChargePeriodName], carrier.[Name] AS [OperatorName], profile.[Name] AS [ProfileName],
       currency.[Code] AS [CurrencyCode], currency_rate.[Rate], currency_rate.[DateFrom] AS [RateDateFrom],
       tariff_zone.[Name] AS [ZoneName]
FROM [pbx_call]
LEFT JOIN [pbx_call_info] info ON pbx_call.[Id] = info.[CallId]
LEFT JOIN [charge_period] ON info.[ChargePeriodId] = charge_period.[Id]
LEFT JOIN [operator] carrier ON pbx_call.[OperatorId] = carrier.[Id]
LEFT JOIN [profile_data] ON info.[ProfileDataId] = profile_data.[Id]
LEFT JOIN [profile] ON profile_data.[ProfileId] = profile.[Id]
LEFT JOIN [currency_rate] ON info.[CurrencyRateId] = currency_rate.[Id]
LEFT JOIN [currency] ON currency_rate.[CurrencyId] = currency.[Id]
LEFT JOIN [zone_code] ON info.[ZoneCodeId] = zone_code.[Id]
LEFT JOIN [zone] tariff_zone ON zone_code.[ZoneId] = tariff_zone.[Id];

CREATE VIEW [ppg_error_vw] AS
SELECT [Id], [PbxCallId], [SeverityId] AS [Severity], [DTStamp], [Message], [SourceName], [Param]
FROM [pbx_call_error];
