-- Derives [md_table] and [md_field] from the scratch tables of 10-columns.sql.

INSERT INTO [book_part] ([Name], [DbTable], [OwnerId]) SELECT [DbTable], [DbTable], NULL FROM [book];

INSERT INTO [md_table] (
    [Name], [DbTableName], [DisplayName], [SelectQuery], [RefreshQuery], [InsertQuery], [UpdateQuery], [DeleteQuery],
    [CanAppend], [CanDelete])
SELECT part.[Name], b.[DbTable], b.[Title],
    b.[Query] || COALESCE(' WHERE [' || part.[Owner] || '] = ' || part.[OwnerId], '') || ' ORDER BY '
        || replace(b.[SortOrder], '[Name]', '[Name] COLLATE NOCASE'),
    b.[Query] || ' WHERE [Id] = ',
    COALESCE('p_add_' || b.[Saver], 'p_ins_' || b.[DbTable]),
    COALESCE('p_edit_' || b.[Saver], 'p_upd_' || b.[DbTable]),
    'p_del_' || b.[DbTable], 1, 1
FROM [book_part] part
JOIN (SELECT *, 'SELECT [Id], ' || [Columns] || ' FROM [' || [DbTable] || ']' AS [Query] FROM [book]) b
    ON b.[DbTable] = part.[DbTable];

-- Every grid with the text in which its columns stand, bracketed. A grouped list is named after the column grouped by.
CREATE TEMP TABLE [grid] AS
SELECT [Name], [DbTableName] AS [DbTable], [SelectQuery] AS [Columns], CAST(NULL AS TEXT) AS [GroupedBy] FROM [md_table];

INSERT INTO [grid] ([Name], [DbTable], [Columns]) SELECT [DbTable], [DbTable], '[Id], ' || [Columns] FROM [call_list];

INSERT INTO [grid] ([Name], [DbTable], [GroupedBy], [Columns])
SELECT c.[DbTable] || '_' || s.[Name], c.[DbTable], s.[Name],
    '[' || s.[Name] || '], [Count], ' || replace(c.[Measures], '[', '[Sum_') || replace(c.[Measures], '[', '[Avg_')
        || replace(c.[Measures], '[', '[Min_') || replace(c.[Measures], '[', '[Max_')
FROM [call_list] c
JOIN (SELECT DISTINCT [Name] FROM [column_style]) s
    ON s.[Name] = 'Id' OR replace(c.[Columns], '[' || s.[Name] || ']', '') <> c.[Columns];

INSERT INTO [md_table] ([Name], [DbTableName], [DisplayName], [SelectQuery], [ReadOnly])
SELECT [Name], [DbTable], 'Звонки', '?<Param1>?', 1 FROM [grid] WHERE [DbTable] IN (SELECT [DbTable] FROM [call_list]);

-- A style written for the grid's table comes first, and so keeps out the general one.
INSERT INTO [md_field] (
    [TableName], [Name], [DisplayName], [DefaultWidth], [Control], [Align], [Lookup], [DefaultValue], [QueryDefault])
SELECT g.[Name], s.[Name], s.[Caption],
    CASE WHEN s.[Name] = g.[GroupedBy] THEN 230 ELSE s.[Width] END,
    CASE s.[Kind] WHEN 'flag' THEN 'CTRL_CHECKBOX' WHEN 'date' THEN 'CTRL_DATETIME' WHEN 'time' THEN 'CTRL_DATETIMENOCAL' END,
    CASE s.[Kind] WHEN 'flag' THEN 'center' END,
    CASE WHEN s.[Lookup] LIKE 'SELECT %' THEN s.[Lookup]
        ELSE 'SELECT [Id], [Name] FROM [' || s.[Lookup] || '] ORDER BY [Name] COLLATE NOCASE' END,
    CASE WHEN s.[DefaultValue] = 'today' OR s.[DefaultValue] LIKE 'SELECT %' THEN '<query>' ELSE s.[DefaultValue] END,
    CASE WHEN s.[DefaultValue] = 'today' THEN 'SELECT CURRENT_DATE AS [Value]'
        WHEN s.[DefaultValue] LIKE 'SELECT %' THEN s.[DefaultValue] END
FROM [grid] g
JOIN [column_style] s ON s.[DbTable] IN ('', g.[DbTable])
WHERE replace(g.[Columns], '[' || s.[Name] || ']', '') <> g.[Columns]
ORDER BY g.[Name], s.[DbTable] DESC
ON CONFLICT DO NOTHING;

-- A part of a book does not show its owner, and gives it to every new row.
UPDATE [md_field] SET [Visible] = 0, [Lookup] = NULL, [DefaultValue] = part.[OwnerId], [QueryDefault] = NULL
FROM [book_part] part
WHERE part.[Name] = [md_field].[TableName] AND part.[Owner] = [md_field].[Name];

UPDATE [md_field] SET [ReadOnly] = 1 WHERE [TableName] = 'operation' OR ([TableName] = 'tel_code' AND [Name] = 'Full_code');

DROP TABLE [grid];
DROP TABLE [column_style];
DROP TABLE [call_list];
DROP TABLE [book_part];
DROP TABLE [book];
