-- Switches on the customer plug-in VLMCustPlug, and gives it its tables, its procedure and its columns.

-- Where a caller belongs. A call is first offered the area whose [PhoneCode] is its city code.
CREATE TABLE [cc_user_area] (
    [Id]        ID,
    [Name]      TEXT,
    [PhoneCode] TEXT
);

-- The standard comments.
CREATE TABLE [cc_user_comment] (
    [Id]   ID,
    [Name] TEXT
);

-- Stores what the operator entered. A call that still goes on has no row yet; the server fills in the rest when it ends.
CREATE PROCEDURE p_584093716_save_cti_call_comment AS
INSERT INTO [cti_call] ([GUID], [UserCode], [UserAreaId], [Note]) VALUES (@GUID, @UserCode, @UserAreaId, @Note)
ON CONFLICT ([GUID]) DO UPDATE SET [UserCode] = excluded.[UserCode], [UserAreaId] = excluded.[UserAreaId], [Note] = excluded.[Note];
END;

INSERT INTO [custom_field] ([BaseTable], [FullName], [DisplayAsName], [FieldCaption], [FieldType]) VALUES
    ('cti_call', 'cti_call.UserCode', 'UserCode', 'ИНН', 'string'),
    ('cti_call', 'cc_user_area.[Name]', 'UserAreaName', 'Область', 'string'),
    ('cti_call_vw', 'cti_call_vw.UserCode', 'UserCode', 'ИНН', 'string'),
    ('cti_call_vw', '(SELECT [Name] FROM [cc_user_area] WHERE [cc_user_area].[Id] = cti_call_vw.UserAreaId)', 'UserAreaName', 'Область', 'string'),
    ('cti_call_vw', 'cti_call_vw.UserAreaId', 'UserAreaId', '№ области', 'int');

-- Their headings in the CTI desktop's grid, and for each a grouped grid, modelled on that of the notes.
INSERT INTO [md_table] ([Name], [DbTableName], [DisplayName], [SelectQuery], [ReadOnly])
SELECT 'cti_call_' || f.[DisplayAsName], model.[DbTableName], model.[DisplayName], model.[SelectQuery], model.[ReadOnly]
FROM [custom_field] f CROSS JOIN [md_table] model
WHERE f.[BaseTable] = 'cti_call' AND model.[Name] = 'cti_call_Note';

INSERT INTO [md_field] ([TableName], [Name], [DisplayName], [DefaultWidth])
SELECT 'cti_call', [DisplayAsName], [FieldCaption], 170 FROM [custom_field] WHERE [BaseTable] = 'cti_call'
UNION ALL
SELECT 'cti_call_' || [DisplayAsName], [DisplayAsName], [FieldCaption], 230 FROM [custom_field] WHERE [BaseTable] = 'cti_call'
UNION ALL
SELECT 'cti_call_' || f.[DisplayAsName], model.[Name], model.[DisplayName], model.[DefaultWidth]
FROM [custom_field] f CROSS JOIN [md_field] model
WHERE f.[BaseTable] = 'cti_call' AND model.[TableName] = 'cti_call_Note' AND model.[Name] <> 'Note';

INSERT INTO [config] ([ParamName], [ParamValue]) VALUES ('CustomDllName', 'VLMCustPlug.so')
ON CONFLICT ([ParamName]) DO UPDATE SET [ParamValue] = excluded.[ParamValue];

INSERT INTO [cc_user_area] ([Name], [PhoneCode]) VALUES
    ('Москва', '495'), ('Московская область', '496'), ('Санкт-Петербург', '812'),
    ('Новосибирская область', '383'), ('Свердловская область', '343'), ('Республика Татарстан', '843');

INSERT INTO [cc_user_comment] ([Name]) VALUES
    ('Вопрос по счету'), ('Консультация'), ('Новый заказ'), ('Ошибся номером'), ('Просил перезвонить');
