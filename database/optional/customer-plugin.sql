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
    ('cti_call', '(SELECT [Name] FROM [cc_user_area] WHERE [cc_user_area].[Id] = cti_call.UserAreaId)', 'UserAreaName', 'Область', 'string'),
    ('cti_call_vw', 'cti_call_vw.UserCode', 'UserCode', 'ИНН', 'string'),
    ('cti_call_vw', '(SELECT [Name] FROM [cc_user_area] WHERE [cc_user_area].[Id] = cti_call_vw.UserAreaId)', 'UserAreaName', 'Область', 'string'),
    ('cti_call_vw', 'cti_call_vw.UserAreaId', 'UserAreaId', '№ области', 'int');

INSERT INTO [config] ([ParamName], [ParamValue]) VALUES ('CustomDllName', 'VLMCustPlug.so')
ON CONFLICT ([ParamName]) DO UPDATE SET [ParamValue] = excluded.[ParamValue];

INSERT INTO [cc_user_area] ([Name], [PhoneCode]) VALUES
    ('Москва', '495'), ('Московская область', '496'), ('Санкт-Петербург', '812'),
    ('Новосибирская область', '383'), ('Свердловская область', '343'), ('Республика Татарстан', '843');

INSERT INTO [cc_user_comment] ([Name]) VALUES
    ('Вопрос по счету'), ('Консультация'), ('Новый заказ'), ('Ошибся номером'), ('Просил перезвонить');
