-- The grids of the reference books. A book's grid is named after its table.

INSERT INTO [book] ([DbTable], [Title], [Columns], [SortOrder]) VALUES
    ('enterprise', 'Предприятия', '[Name], [Note]', '[Name]'),
    ('department', 'Отделы', '[Name], [EnterpriseId], [Note]', '[Name]'),
    ('abonent', 'Абоненты', '[Name], [DepartmentId], [Note]', '[Name]'),
    ('ext', 'Внутренние номера', '[Ext], [AbonentId], [DeviceId], [DateFrom], [Process], [Note]', '[Ext], [DateFrom]'),
    ('acct_code', 'Коды доступа', '[AcctCode], [AbonentId], [DeviceId], [DateFrom], [Process], [Note]', '[AcctCode], [DateFrom]'),
    ('mobile_no', 'Мобильные номера', '[MobileNumber], [AbonentId], [SubscriptionFee], [Limit], [Correction], [Note]', '[MobileNumber]'),
    ('tenant', 'Арендаторы', '[Name], [Code], [Note]', '[Name]'),

    -- The model's list of choices depends on the column to its left, and the version's on the two.
    ('device', 'Устройства',
        '[Name], [DeviceTypeId], [DeviceVendorName], [DeviceModelName], [DeviceVersion], [DateFormat], [SaveIncoming], '
        || '[SaveOutgoing], [SaveInternal], [MinDialLength], [MinDuration], [MinCost], [SaveToDb], [SaveToLog], [LogDir], '
        || '[CheckUniqueCDR], [CallEndTime], [NoDataTimeout]', '[Id]'),
    ('trunk_group', 'Группы транков', '[Name], [DeviceId], [Note]', '[Name]'),
    ('trunk', 'Транки', '[Name], [TrunkGroupId], [OperatorId], [LinePhoneNumber], [Note]', '[Name]'),
    ('replace_map', 'Правила замены',
        '[Position], [Code], [Source_Prefix], [Source_Trunk], [Source_OperatorId], [Source_LinePhoneNumber], [Source_Ext], '
        || '[Source_AcctCode], [Source_DeviceId], [Source_TenantId], [Source_CallType], [Source_CallDirection], '
        || '[Source_CallCategory], [Destination_Prefix], [Destination_Trunk], [Destination_OperatorId], '
        || '[Destination_LinePhoneNumber], [Destination_Ext], [Destination_AcctCode], [Destination_TenantId], '
        || '[Destination_CallType], [Destination_CallDirection], [Destination_CallCategory], [Operation]', '[Position]'),

    ('phonebook', 'Контакты',
        '[Name], [CompanyId], [CategoryId], [JobTitle], [Department], [Email], [Address], [RoomNo], [Ext], [UserId], [Note]', '[Name]'),
    ('phonebook_phone', 'Телефоны', '[PhonebookId], [PhoneTypeId], [Country_code], [City_code], [Region_code], [Phone], [Note]', '[Id]'),
    ('phonebook_list_rel', 'Участие в списках', '[PhonebookId], [ListId]', '[Id]'),
    ('company', 'Компании', '[Name], [Country], [City], [Address], [Email], [Web], [Note]', '[Name]'),
    ('phonebook_category', 'Категории контактов', '[Name], [Note]', '[Name]'),
    ('phonebook_list', 'Списки контактов', '[Name], [Note]', '[Name]'),

    ('zone', 'Зоны', '[Name], [OperatorId], [Note]', '[OperatorId], [Id]'),
    ('zone_code', 'Коды зоны', '[Full_code], [ZoneId]', '[Full_code]'),
    ('zone_tariff', 'Тарифы зоны',
        '[ZoneId], [DateFrom], [Tariff], [SoftTariff], [NightTariff], [SaturdayTariff], [SundayTariff], [HolidayTariff], '
        || '[CurrencyId], [ProfileId]', '[DateFrom]'),
    ('zone_code_tariff', 'Тарифы кода',
        '[ZoneCodeId], [DateFrom], [Tariff], [SoftTariff], [NightTariff], [SaturdayTariff], [SundayTariff], [HolidayTariff], '
        || '[CurrencyId], [ProfileId]', '[DateFrom]'),
    ('profile_data', 'Правила тарификации',
        '[ProfileId], [DateFrom], [TariffInterval], [MinTime], [FreeTime], [TruncatedTime], [TimeCorrection], [Multiplier], '
        || '[Addition], [SoftTimeBegin], [SoftTimeEnd], [NightTimeBegin], [NightTimeEnd]', '[DateFrom]'),
    ('currency_rate', 'Курсы', '[CurrencyId], [DateFrom], [Rate], [Note]', '[DateFrom]'),
    ('vat', 'НДС', '[OperatorId], [DateFrom], [Vat], [Note]', '[OperatorId], [DateFrom]'),
    ('holiday', 'Праздники', '[Name], [OperatorId], [Day], [Month], [Year]', '[OperatorId], [Month], [Day]'),

    ('user_function', 'Права на функции', '[UserId], [AccessFunctionId]', '[AccessFunctionId]'),
    ('user_refbook', 'Права на справочники', '[UserId], [AccessRefbookId]', '[AccessRefbookId]'),
    ('user_report', 'Права на отчеты', '[UserId], [ReportId]', '[ReportId]'),
    ('user_cti_line', 'Доступные линии', '[UserId], [LineName]', '[LineName]');

INSERT INTO [book] ([DbTable], [Title], [Columns], [SortOrder], [Saver]) VALUES
    ('operator', 'Операторы', '[Name], [Country_code], [IsActive], [Default], [Note]', '[Name]', 'operator'),
    ('currency', 'Валюты', '[Name], [Code], [Default], [Note]', '[Id]', 'currency'),
    ('profile', 'Профили тарификации', '[Name], [Default], [Note]', '[Name]', 'profile'),
    ('tel_code', 'Телефонные коды',
        '[Country_code], [City_code], [Region_code], [Full_code], [CountryName], [CityName], [RegionName], [IsMobile], [Note]',
        '[Full_code]', 'tel_code'),
    ('user', 'Пользователи', '[Login], [Name], [Ext], [EnterpriseId], [DepartmentId], [AbonentId], [Note]', '[Login]', 'user');

-- The detail tabs: the owner is the current record of the grid above.
INSERT INTO [book_part] ([Name], [DbTable], [Owner]) VALUES
    ('enterprise_departments', 'department', 'EnterpriseId'), ('department_abonents', 'abonent', 'DepartmentId'),
    ('abonent_exts', 'ext', 'AbonentId'), ('abonent_acct_codes', 'acct_code', 'AbonentId'),
    ('abonent_mobile_numbers', 'mobile_no', 'AbonentId'),
    ('device_trunk_groups', 'trunk_group', 'DeviceId'), ('device_exts', 'ext', 'DeviceId'),
    ('group_trunks', 'trunk', 'TrunkGroupId'),
    ('contact_phones', 'phonebook_phone', 'PhonebookId'), ('contact_lists', 'phonebook_list_rel', 'PhonebookId'),
    ('company_contacts', 'phonebook', 'CompanyId'), ('category_contacts', 'phonebook', 'CategoryId'),
    ('list_contacts', 'phonebook_list_rel', 'ListId'),
    ('operator_zones', 'zone', 'OperatorId'), ('operator_vat', 'vat', 'OperatorId'),
    ('operator_holidays', 'holiday', 'OperatorId'), ('operator_trunks', 'trunk', 'OperatorId'),
    ('zone_tariffs', 'zone_tariff', 'ZoneId'), ('zone_codes', 'zone_code', 'ZoneId'),
    ('code_tariffs', 'zone_code_tariff', 'ZoneCodeId'),
    ('profile_rules', 'profile_data', 'ProfileId'), ('currency_rates', 'currency_rate', 'CurrencyId'),
    ('user_functions', 'user_function', 'UserId'), ('user_refbooks', 'user_refbook', 'UserId'),
    ('user_reports', 'user_report', 'UserId'), ('user_lines', 'user_cti_line', 'UserId');

-- The owner is the item selected in the tree.
INSERT INTO [book_part] ([Name], [DbTable], [Owner], [OwnerId]) VALUES
    ('tree_operator_zones', 'zone', 'OperatorId', '?<Param1>?'), ('tree_zone_codes', 'zone_code', 'ZoneId', '?<Param1>?');
