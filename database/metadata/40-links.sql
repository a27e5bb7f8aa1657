-- What becomes of the rows that refer to a deleted one. 91-links.sql derives [md_link] from these scratch tables.

-- How the questions call a table, and one of its rows ("Для отдела ...").
CREATE TEMP TABLE [table_words] ([DbTable] TEXT, [Title] TEXT, [OfRow] TEXT, [NameField] TEXT DEFAULT 'Name');

-- [Detail].[Field] holds an id of [Master]. The links of a master are followed by [Position]. Their [Rule]:
--   part      the rows go with their master, without a question
--   strong    the rows can only go with their master
--   weak      the rows may stay and refer to nothing
--   default   the rows may stay and refer to the default row
CREATE TEMP TABLE [link] ([Master] TEXT, [Position] INTEGER, [Detail] TEXT, [Field] TEXT, [Rule] TEXT);

INSERT INTO [table_words] ([DbTable], [Title]) SELECT [DbTable], [Title] FROM [book];
INSERT INTO [table_words] ([DbTable], [Title]) VALUES
    ('pbx_call', 'Звонки'), ('mobile_call', 'Мобильные звонки'), ('cti_call', 'Звонки CTI'),
    ('operation', 'Журнал операций'), ('md_filter', 'Фильтры');

WITH word(name, of_row, field) AS (VALUES
    ('enterprise', 'предприятия', 'Name'), ('department', 'отдела', 'Name'), ('abonent', 'абонента', 'Name'),
    ('mobile_no', 'мобильного номера', 'MobileNumber'), ('tenant', 'арендатора', 'Name'), ('device', 'устройства', 'Name'),
    ('trunk_group', 'группы транков', 'Name'), ('phonebook', 'контакта', 'Name'), ('company', 'компании', 'Name'),
    ('phonebook_category', 'категории', 'Name'), ('phonebook_list', 'списка', 'Name'), ('tel_code', 'кода', 'Full_code'),
    ('operator', 'оператора', 'Name'), ('zone', 'зоны', 'Name'), ('zone_code', 'кода зоны', 'Full_code'),
    ('profile', 'профиля', 'Name'), ('currency', 'валюты', 'Name'), ('user', 'пользователя', 'Login'),
    ('operation', 'операции', 'Name'))
UPDATE [table_words] SET [OfRow] = of_row, [NameField] = field FROM word WHERE name = [DbTable];

-- A user's restriction and a rule's condition are strong: without it the user would see, and the rule change, every call.
INSERT INTO [link] ([Master], [Position], [Detail], [Field], [Rule]) VALUES
    ('enterprise', 1, 'department', 'EnterpriseId', 'weak'),
    ('enterprise', 2, 'user', 'EnterpriseId', 'strong'),
    ('department', 1, 'abonent', 'DepartmentId', 'weak'),
    ('department', 2, 'user', 'DepartmentId', 'strong'),
    ('abonent', 1, 'pbx_call', 'AbonentId', 'weak'),
    ('abonent', 2, 'mobile_call', 'AbonentId', 'weak'),
    ('abonent', 3, 'cti_call', 'AbonentId', 'weak'),
    ('abonent', 4, 'ext', 'AbonentId', 'weak'),
    ('abonent', 5, 'acct_code', 'AbonentId', 'weak'),
    ('abonent', 6, 'mobile_no', 'AbonentId', 'weak'),
    ('abonent', 7, 'user', 'AbonentId', 'strong'),
    ('mobile_no', 1, 'mobile_call', 'MobileNoId', 'weak'),
    ('tenant', 1, 'pbx_call', 'TenantId', 'weak'),
    ('tenant', 2, 'replace_map', 'Source_TenantId', 'strong'),
    ('tenant', 3, 'replace_map', 'Destination_TenantId', 'weak'),

    ('device', 1, 'pbx_call', 'DeviceId', 'weak'),
    ('device', 2, 'trunk_group', 'DeviceId', 'strong'),
    ('device', 3, 'ext', 'DeviceId', 'strong'),
    ('device', 4, 'acct_code', 'DeviceId', 'strong'),
    ('device', 5, 'replace_map', 'Source_DeviceId', 'strong'),
    ('trunk_group', 1, 'trunk', 'TrunkGroupId', 'strong'),

    ('company', 1, 'phonebook', 'CompanyId', 'weak'),
    ('phonebook_category', 1, 'phonebook', 'CategoryId', 'weak'),
    ('phonebook_list', 1, 'phonebook_list_rel', 'ListId', 'part'),
    ('phonebook', 1, 'pbx_call', 'PhonebookId', 'weak'),
    ('phonebook', 2, 'mobile_call', 'PhonebookId', 'weak'),
    ('phonebook', 3, 'cti_call', 'PhonebookId', 'weak'),
    ('phonebook', 4, 'phonebook_phone', 'PhonebookId', 'part'),
    ('phonebook', 5, 'phonebook_list_rel', 'PhonebookId', 'part'),

    ('tel_code', 1, 'pbx_call', 'TelCodeId', 'weak'),
    ('tel_code', 2, 'mobile_call', 'TelCodeId', 'weak'),
    ('tel_code', 3, 'cti_call', 'TelCodeId', 'weak'),
    ('operator', 1, 'trunk', 'OperatorId', 'default'),
    ('operator', 2, 'pbx_call', 'OperatorId', 'weak'),
    ('operator', 3, 'zone', 'OperatorId', 'strong'),
    ('operator', 4, 'replace_map', 'Source_OperatorId', 'strong'),
    ('operator', 5, 'replace_map', 'Destination_OperatorId', 'weak'),
    ('operator', 6, 'vat', 'OperatorId', 'part'),
    ('operator', 7, 'holiday', 'OperatorId', 'part'),
    ('zone', 1, 'zone_code', 'ZoneId', 'part'),
    ('zone', 2, 'zone_tariff', 'ZoneId', 'part'),
    ('zone_code', 1, 'zone_code_tariff', 'ZoneCodeId', 'part'),
    ('profile', 1, 'zone_tariff', 'ProfileId', 'default'),
    ('profile', 2, 'zone_code_tariff', 'ProfileId', 'default'),
    ('profile', 3, 'profile_data', 'ProfileId', 'part'),
    ('currency', 1, 'zone_tariff', 'CurrencyId', 'default'),
    ('currency', 2, 'zone_code_tariff', 'CurrencyId', 'default'),
    ('currency', 3, 'currency_rate', 'CurrencyId', 'part'),

    ('user', 1, 'phonebook', 'UserId', 'weak'),
    ('user', 2, 'user_function', 'UserId', 'part'),
    ('user', 3, 'user_refbook', 'UserId', 'part'),
    ('user', 4, 'user_report', 'UserId', 'part'),
    ('user', 5, 'user_cti_line', 'UserId', 'part'),
    ('user', 6, 'md_filter', 'UserId', 'part');

-- A roll-back takes rows before those that they refer to, so that it asks only about what others have added since.
WITH made(ordinal, name, link_rule) AS (VALUES
    (1, 'pbx_call', 'strong'), (2, 'mobile_call', 'strong'), (3, 'ext', 'part'), (4, 'acct_code', 'part'),
    (5, 'mobile_no', 'part'), (6, 'abonent', 'part'), (7, 'department', 'part'), (8, 'enterprise', 'part'),
    (9, 'trunk', 'part'), (10, 'phonebook_phone', 'part'), (11, 'phonebook_list_rel', 'part'), (12, 'phonebook', 'part'),
    (13, 'company', 'part'), (14, 'phonebook_category', 'part'), (15, 'phonebook_list', 'part'), (16, 'tel_code', 'part'))
INSERT INTO [link] ([Master], [Position], [Detail], [Field], [Rule])
SELECT 'operation', ordinal, name, 'OperationId', link_rule FROM made;
