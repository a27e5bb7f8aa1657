-- The tree of the reference books. [Image] is a number of src/desk/frame/ui/TreeIcons.cpp.

INSERT INTO [md_tree] ([TreeName], [Code], [Name], [Image], [HasChildren]) VALUES
    ('PbxRefbook', 100, 'Организация', 0, 1), ('PbxRefbook', 200, 'Оборудование', 0, 1),
    ('PbxRefbook', 300, 'Телефонная книга', 0, 1), ('PbxRefbook', 400, 'Тарификация', 0, 1);

-- A book's code is also the id of the right to it, and the hundreds of the code name its folder.
WITH node(code, image, grid, tabs) AS (VALUES
    (101, 1, 'enterprise', 'enterprise_departments'),
    (102, 2, 'department', 'department_abonents'),
    (103, 3, 'abonent', 'abonent_exts, abonent_acct_codes, abonent_mobile_numbers'),
    (104, 4, 'ext', 'dummy'),
    (105, 5, 'acct_code', 'dummy'),
    (106, 6, 'mobile_no', 'dummy'),
    (107, 7, 'tenant', 'dummy'),
    (201, 8, 'device', 'device_trunk_groups, device_exts'),
    (202, 9, 'trunk_group', 'group_trunks'),
    (203, 10, 'trunk', 'dummy'),
    (204, 11, 'replace_map', 'dummy'),
    (301, 12, 'phonebook', 'contact_phones, contact_lists'),
    (302, 1, 'company', 'company_contacts'),
    (303, 14, 'phonebook_category', 'category_contacts'),
    (304, 15, 'phonebook_list', 'list_contacts'),
    (401, 16, 'operator', 'operator_zones, operator_vat, operator_holidays, operator_trunks'),
    (402, 17, 'zone', 'zone_tariffs, zone_codes'),
    (403, 18, 'tel_code', 'dummy'),
    (404, 19, 'profile', 'profile_rules'),
    (405, 20, 'currency', 'currency_rates'),
    (406, 21, 'holiday', 'dummy'),
    (407, 24, 'vat', 'dummy'))
INSERT INTO [md_tree] ([TreeName], [Code], [ParentCode], [ItemId], [Name], [Image], [MasterTable], [DetailTable])
SELECT 'PbxRefbook', code, code / 100 * 100, code, [Title], image, grid, tabs FROM node JOIN [book] ON [DbTable] = grid;

INSERT INTO [md_tree] ([TreeName], [Code], [ItemId], [Name], [Image], [MasterTable], [DetailTable]) VALUES
    ('PbxRefbook', 500, 500, 'Мобильные звонки', 6, 'mobile_call_list', 'dummy'),
    ('PbxRefbook', 600, 600, 'Пользователи', 25, 'user', 'user_functions, user_refbooks, user_reports, user_lines');

-- The zones open into carriers, and a carrier into its zones, where single codes get prices of their own.
UPDATE [md_tree] SET [Name] = 'Зоны и тарифы', [HasChildren] = 1, [FixedChildren] = 0,
    [ChildrenQuery] = 'SELECT 0 AS [Id], [Name], [Id] AS [Param1] FROM [operator] ORDER BY [Name] COLLATE NOCASE'
WHERE [TreeName] = 'PbxRefbook' AND [Code] = 402;

INSERT INTO [md_tree] ([TreeName], [Code], [ParentCode], [Image], [MasterTable], [DetailTable], [HasChildren], [FixedChildren], [ChildrenQuery])
VALUES
    ('PbxRefbook', 4021, 402, 16, 'tree_operator_zones', 'zone_tariffs, zone_codes', 1, 0,
        'SELECT 0 AS [Id], [Name], [Id] AS [Param1] FROM [zone] WHERE [OperatorId] = ?<Param1>? ORDER BY [Name] COLLATE NOCASE'),
    ('PbxRefbook', 4022, 4021, 17, 'tree_zone_codes', 'code_tariffs', 0, 1, NULL);

UPDATE [md_tree] SET [ShowDocument] = 1, [CommonDocName] = 'Справочник'
WHERE [TreeName] = 'PbxRefbook' AND [MasterTable] IS NOT NULL;

INSERT INTO [access_refbook] ([Id], [Name])
SELECT [ItemId], [Name] FROM [md_tree] WHERE [TreeName] = 'PbxRefbook' AND [ItemId] > 0;
