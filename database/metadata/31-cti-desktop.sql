-- The calls and the reference books of the CTI desktop.

INSERT INTO [call_list] ([DbTable], [Columns], [Measures]) VALUES ('cti_call',
    '[CallDate], [CallTime], [Ext], [Abonent], [Department], [Enterprise], [CountryName], [CityName], [RegionName], '
    || '[Full_code], [Country_code], [City_code], [Region_code], [PhoneNumber], [DialNumber], [Ring], [Duration], '
    || '[PhonebookName], [CompanyName], [PhonebookCategoryName], [CallCategoryId], [Note], [TTrunk], [TOrigin], [TReason]',
    '[Duration], [Ring]');

INSERT INTO [column_style] ([DbTable], [Name], [Caption], [Width], [Lookup]) VALUES
    ('cti_call', 'TOrigin', 'Направление', 105, 'cti_call_direction_vw'), ('cti_call', 'TReason', 'Тип', 130, 'cti_call_type_vw'),
    ('cti_call', 'TTrunk', 'Транк', 60, NULL), ('cti_call', 'Note', 'Примечание', 220, NULL);

INSERT INTO [column_style] ([DbTable], [Name], [Caption], [Width])
SELECT 'cti_call', [Name], [Caption], [Width] FROM [column_style] WHERE [DbTable] = 'pbx_call';

-- The same books under the same rights.
INSERT INTO [md_tree] (
    [TreeName], [Code], [ParentCode], [Name], [Image], [ItemId], [HasChildren], [FixedChildren], [ChildrenQuery],
    [ShowDocument], [CommonDocName], [MasterTable], [DetailTable])
SELECT 'CtiRefbooks', [Code], [ParentCode], [Name], [Image], [ItemId], [HasChildren], [FixedChildren], [ChildrenQuery],
    [ShowDocument], [CommonDocName], [MasterTable], [DetailTable]
FROM [md_tree] WHERE [TreeName] = 'PbxRefbook';
