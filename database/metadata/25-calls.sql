-- The grids that are not edited: calls and the journal of operations.

INSERT INTO [call_list] ([DbTable], [Columns], [Measures]) VALUES ('pbx_call',
    '[CallDate], [CallTime], [Ext], [Abonent], [Department], [Enterprise], [CountryName], [CityName], [RegionName], '
    || '[Full_code], [Country_code], [City_code], [Region_code], [PhoneNumber], [Duration], [Ring], [Cost], [VatAmount], '
    || '[CostWithVat], [PhonebookName], [CompanyName], [PhonebookCategoryName], [CallDirectionId], [CallCategoryId], '
    || '[CallTypeId], [CallStatusId], [Trunk], [TrunkGroupId], [LinePhoneNumber], [OperatorId], [AcctCode], [DeviceId], '
    || '[TenantId], [Note]',
    '[Cost], [VatAmount], [CostWithVat], [Duration], [Ring]');

-- Narrower than in the books, so that the duration and the cost stay in sight; def_settings/pbx_call.grd puts them forward.
INSERT INTO [column_style] ([DbTable], [Name], [Caption], [Width]) VALUES
    ('pbx_call', 'Ext', 'Внутр.', 55), ('pbx_call', 'Full_code', 'Код', 55), ('pbx_call', 'CityName', 'Город', 140),
    ('pbx_call', 'CountryName', 'Страна', 110), ('pbx_call', 'Department', 'Отдел', 140);

INSERT INTO [md_table] ([Name], [DbTableName], [DisplayName], [ReadOnly], [SelectQuery])
VALUES ('mobile_call_list', 'mobile_call', 'Мобильные звонки', 1,
    'SELECT c.[Id], c.[CallDate], c.[CallTime], n.[MobileNumber], c.[AbonentId], c.[DialNumber], c.[Duration], c.[Cost], '
    || 'c.[Cost2], c.[CallDirectionId], c.[CallCategoryId], c.[CallTypeId], c.[OperatorsDescription], '
    || 'c.[OperatorsDestination], c.[Note] FROM [mobile_call] c LEFT JOIN [mobile_no] n ON n.[Id] = c.[MobileNoId] '
    || 'ORDER BY c.[CallDate] DESC, c.[CallTime] DESC');

-- Deleting an operation rolls it back, and a read-only grid can't delete: here the columns are read-only one by one.
INSERT INTO [md_table] ([Name], [DbTableName], [DisplayName], [CanDelete], [DeleteQuery], [SelectQuery])
VALUES ('operation', 'operation', 'Журнал операций', 1, 'p_del_operation',
    'SELECT [Id], [TimeStarted], [TimeFinished], [Name], [UserId] FROM [operation] ORDER BY [Id] DESC');
