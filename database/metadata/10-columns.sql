-- Grids are described in three scratch tables, from which 90-grids.sql derives [md_table] and [md_field].

-- An editable list of the rows of [DbTable]. [Columns] follow [Id], and are all that its procedures write.
-- [Saver] is set for a table that is saved by p_add_ and p_edit_ procedures in place of the plain ones.
CREATE TEMP TABLE [book] ([DbTable] TEXT, [Title] TEXT, [Columns] TEXT, [SortOrder] TEXT, [Saver] TEXT);

-- The same list for one owner, whose id is in the column [Owner] and comes from the marker [OwnerId].
CREATE TEMP TABLE [book_part] ([Name] TEXT, [DbTable] TEXT, [Owner] TEXT, [OwnerId] TEXT DEFAULT '?<Id>?');

-- A list of calls whose statement the program supplies, and the [Measures] that its grouped forms sum up.
CREATE TEMP TABLE [call_list] ([DbTable] TEXT, [Columns] TEXT, [Measures] TEXT);

-- How a column of this name looks in any table, or only in [DbTable]. [Kind] is flag, date or time;
-- [Lookup] is a table with names, or a SELECT of ids and texts; the [DefaultValue] 'today' is the current date.
CREATE TEMP TABLE [column_style] (
    [DbTable] TEXT DEFAULT '', [Name] TEXT, [Caption] TEXT, [Width] INTEGER, [Kind] TEXT, [Lookup] TEXT, [DefaultValue] TEXT);

INSERT INTO [column_style] ([Name], [Caption], [Width]) VALUES
    ('Name', 'Наименование', 240), ('Note', 'Примечание', 360), ('Code', 'Код', 80), ('Ext', 'Внутр.', 70),
    ('AcctCode', 'Код доступа', 110), ('Trunk', 'Транк', 70), ('LinePhoneNumber', 'Номер линии', 120),
    ('MobileNumber', 'Мобильный номер', 140), ('SubscriptionFee', 'Абонплата', 100), ('Limit', 'Лимит', 90),
    ('Correction', 'Поправка', 90), ('Login', 'Логин', 130), ('LineName', 'Линия', 160),
    -- Exchanges
    ('DeviceVendorName', 'Производитель', 130), ('DeviceModelName', 'Модель', 120), ('DeviceVersion', 'Версия', 80),
    ('DateFormat', 'Формат даты', 110), ('Position', 'Порядок', 80), ('Operation', 'Операция', 120),
    ('Source_Prefix', 'Если префикс', 120), ('Source_Trunk', 'Если транк', 100), ('Source_Ext', 'Если внутр.', 100),
    ('Source_LinePhoneNumber', 'Если линия', 110), ('Source_AcctCode', 'Если код доступа', 140),
    ('Destination_Prefix', 'Новый префикс', 130), ('Destination_Trunk', 'Новый транк', 110),
    ('Destination_Ext', 'Новый внутр.', 110), ('Destination_LinePhoneNumber', 'Новая линия', 110),
    ('Destination_AcctCode', 'Новый код доступа', 150),
    -- The phone book
    ('Country', 'Страна', 100), ('City', 'Город', 120), ('Address', 'Адрес', 200), ('Email', 'Email', 170),
    ('Web', 'Web', 150), ('Department', 'Отдел', 130), ('JobTitle', 'Должность', 190), ('RoomNo', 'Офис', 60),
    ('Phone', 'Телефон', 110),
    -- Codes and tariffs
    ('Country_code', 'Код страны', 95), ('City_code', 'Код города', 95), ('Region_code', 'Код района', 95),
    ('Full_code', 'Полный код', 100), ('CountryName', 'Страна', 170), ('CityName', 'Город', 190), ('RegionName', 'Район', 150),
    ('Rate', 'Курс', 90), ('Vat', 'НДС, %', 80), ('Year', 'Год', 70),
    ('Tariff', 'Тариф за минуту', 130), ('SoftTariff', 'Льготный', 90), ('NightTariff', 'Ночной', 90),
    ('SaturdayTariff', 'Суббота', 90), ('SundayTariff', 'Воскресенье', 105), ('HolidayTariff', 'Праздник', 90),
    -- Calls and operations
    ('Abonent', 'Абонент', 160), ('Enterprise', 'Предприятие', 130), ('PhoneNumber', 'Телефон', 90),
    ('DialNumber', 'Набранный номер', 140), ('Duration', 'Длительность', 105), ('Ring', 'Ожидание', 85),
    ('Cost', 'Стоимость', 90), ('VatAmount', 'НДС', 65), ('CostWithVat', 'С НДС', 75), ('Cost2', 'Справочная стоимость', 170),
    ('PhonebookName', 'Контакт', 170), ('CompanyName', 'Компания', 160), ('PhonebookCategoryName', 'Категория контакта', 150),
    ('OperatorsDescription', 'Описание (оператор)', 170), ('OperatorsDestination', 'Направление (оператор)', 180),
    ('Count', 'Кол-во', 80), ('TimeStarted', 'Начало', 160), ('TimeFinished', 'Окончание', 160);

INSERT INTO [column_style] ([Name], [Caption], [Width], [Kind], [DefaultValue]) VALUES
    ('Id', 'Id', 0, NULL, NULL),
    ('CallDate', 'Дата', 85, 'date', NULL), ('CallTime', 'Время', 70, 'time', NULL),
    ('DateFrom', 'Действует с', 110, 'date', 'today'),
    ('Process', 'Учитывать', 95, 'flag', '1'), ('Default', 'По умолчанию', 120, 'flag', '0'),
    ('IsActive', 'Действует', 90, 'flag', '1'), ('IsMobile', 'Мобильный', 100, 'flag', '0'), ('Day', 'День', 60, NULL, '1'),
    ('SaveIncoming', 'Входящие', 90, 'flag', '1'), ('SaveOutgoing', 'Исходящие', 95, 'flag', '1'),
    ('SaveInternal', 'Внутренние', 100, 'flag', '1'), ('SaveToDb', 'Писать в базу', 115, 'flag', '1'),
    ('SaveToLog', 'Писать в файл', 120, 'flag', '1'), ('CheckUniqueCDR', 'Без повторов', 115, 'flag', '1'),
    ('CallEndTime', 'Время по окончании', 160, 'flag', '0'), ('LogDir', 'Папка файлов', 210, NULL, '#APP#logs/#PBX_NAME#'),
    ('MinDialLength', 'Мин. длина номера', 150, NULL, '0'), ('MinDuration', 'Мин. длительность', 150, NULL, '0'),
    ('MinCost', 'Мин. стоимость', 125, NULL, '0'), ('NoDataTimeout', 'Тайм-аут, мин', 120, NULL, '0'),
    ('TariffInterval', 'Интервал, с', 100, NULL, '60'), ('MinTime', 'Минимум, с', 100, NULL, '0'),
    ('FreeTime', 'Бесплатно, с', 105, NULL, '0'), ('TruncatedTime', 'Отбрасывать, с', 125, NULL, '0'),
    ('TimeCorrection', 'Поправка, с', 100, NULL, '0'), ('Multiplier', 'Множитель', 100, NULL, '1'),
    ('Addition', 'Надбавка', 90, NULL, '0'),
    ('SoftTimeBegin', 'Льготное с', 95, 'time', NULL), ('SoftTimeEnd', 'Льготное до', 105, 'time', NULL),
    ('NightTimeBegin', 'Ночное с', 85, 'time', NULL), ('NightTimeEnd', 'Ночное до', 95, 'time', NULL);

INSERT INTO [column_style] ([Name], [Caption], [Width], [Lookup]) VALUES
    ('EnterpriseId', 'Предприятие', 180, 'enterprise'), ('DepartmentId', 'Отдел', 180, 'department'),
    ('AbonentId', 'Абонент', 220, 'abonent'), ('TenantId', 'Арендатор', 120, 'tenant'),
    ('TrunkGroupId', 'Группа транков', 140, 'trunk_group'), ('OperatorId', 'Оператор', 130, 'operator'),
    ('CompanyId', 'Компания', 180, 'company'), ('CategoryId', 'Категория', 120, 'phonebook_category'),
    ('PhonebookId', 'Контакт', 240, 'phonebook'), ('ListId', 'Список', 240, 'phonebook_list'),
    ('PhoneTypeId', 'Тип', 110, 'phone_type'), ('ZoneId', 'Зона', 220, 'zone'),
    ('ZoneCodeId', 'Код', 100, 'SELECT [Id], [Full_code] FROM [zone_code]'),
    ('CallDirectionId', 'Направление', 105, 'call_direction'), ('CallCategoryId', 'Категория', 130, 'call_category'),
    ('CallTypeId', 'Тип', 130, 'call_type'), ('CallStatusId', 'Статус', 100, 'call_status'),
    ('UserId', 'Пользователь', 140, 'SELECT [Id], [Login] FROM [user] ORDER BY [Login]'),
    ('AccessFunctionId', 'Функция', 360, 'SELECT [Id], [Name] FROM [access_function] ORDER BY [Id]'),
    ('AccessRefbookId', 'Справочник', 360, 'SELECT [Id], [Name] FROM [access_refbook] ORDER BY [Id]'),
    ('ReportId', 'Отчет', 360, 'SELECT [Id], [Name] FROM [report] ORDER BY [Id]'),
    ('Source_OperatorId', 'Если оператор', 130, 'operator'), ('Destination_OperatorId', 'Новый оператор', 130, 'operator'),
    ('Source_TenantId', 'Если арендатор', 130, 'tenant'), ('Destination_TenantId', 'Новый арендатор', 140, 'tenant'),
    ('Source_CallType', 'Если тип', 130, 'call_type'), ('Destination_CallType', 'Новый тип', 130, 'call_type'),
    ('Source_CallDirection', 'Если направление', 145, 'call_direction'),
    ('Destination_CallDirection', 'Новое направление', 155, 'call_direction'),
    ('Source_CallCategory', 'Если категория', 130, 'call_category'),
    ('Destination_CallCategory', 'Новая категория', 135, 'call_category'),
    ('Source_DeviceId', 'Если устройство', 135, 'device');

-- A default that is a SELECT is run for its column Value.
INSERT INTO [column_style] ([Name], [Caption], [Width], [Lookup], [DefaultValue]) VALUES
    ('DeviceId', 'Устройство', 110, 'device', 'SELECT MIN([Id]) AS [Value] FROM [device]'),
    ('CurrencyId', 'Валюта', 110, 'currency', 'SELECT [Id] AS [Value] FROM [currency] WHERE [Default] <> 0'),
    ('ProfileId', 'Профиль', 130, 'profile', 'SELECT [Id] AS [Value] FROM [profile] WHERE [Default] <> 0'),
    ('DeviceTypeId', 'Тип', 110, 'device_type', '1'),
    ('Month', 'Месяц', 110, 'SELECT [Id], [Name] FROM [month] ORDER BY [Id]', '1');

INSERT INTO [column_style] ([DbTable], [Name], [Caption], [Width]) VALUES
    ('abonent', 'Name', 'Ф.И.О.', 260), ('phonebook', 'Name', 'Имя', 220), ('user', 'Name', 'Имя', 180),
    ('ext', 'Ext', 'Номер', 80), ('trunk', 'Name', 'Транк', 100), ('device', 'Name', 'Имя', 130),
    ('operation', 'Name', 'Операция', 420);

-- These rows mean nothing without a carrier.
WITH owned(name) AS (VALUES ('zone'), ('vat'), ('holiday'))
INSERT INTO [column_style] ([DbTable], [Name], [Caption], [Width], [Lookup], [DefaultValue])
SELECT name, 'OperatorId', 'Оператор', 160, 'operator', 'SELECT [Id] AS [Value] FROM [operator] WHERE [Default] <> 0' FROM owned;

-- Sum_, Avg_, Min_ and Max_ of what grouped calls sum up.
WITH measure(field, title) AS (VALUES
        ('Cost', 'Стоимость'), ('VatAmount', 'НДС'), ('CostWithVat', 'С НДС'), ('Duration', 'Длительность'), ('Ring', 'Ожидание')),
    aggregate(prefix, title) AS (VALUES ('Sum_', 'всего'), ('Avg_', 'сред.'), ('Min_', 'мин.'), ('Max_', 'макс.'))
INSERT INTO [column_style] ([Name], [Caption], [Width])
SELECT prefix || field, measure.title || ', ' || aggregate.title, 70 + 7 * length(measure.title)
FROM measure CROSS JOIN aggregate;
