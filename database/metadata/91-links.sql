-- Derives [md_link] from the scratch tables of 40-links.sql.
-- A statement that takes its id as "IN (@...)" is run once for all the rows that a deletion reaches.

INSERT INTO [md_link] (
    [MasterTable], [Position], [DetailTable], [MasterDescription], [MasterNameField], [DetailDisplayName],
    [IsStrongLink], [DontAskUser], [CheckQuery], [DeleteRecordQuery], [DeleteAllQuery], [ClearLinkQuery])
SELECT l.[Master], l.[Position], l.[Detail], master.[OfRow], master.[NameField], detail.[Title],
    CASE WHEN l.[Rule] IN ('part', 'strong') THEN 1 ELSE 0 END,
    CASE WHEN l.[Rule] = 'part' THEN 1 ELSE 0 END,
    'SELECT [Id] FROM [' || l.[Detail] || '] WHERE [' || l.[Field] || '] = %d',
    'DELETE FROM [' || l.[Detail] || '] WHERE [Id] IN (@Id)',
    'DELETE FROM [' || l.[Detail] || '] WHERE [' || l.[Field] || '] IN (@MasterId)',
    'UPDATE [' || l.[Detail] || '] SET [' || l.[Field] || '] = '
        || CASE l.[Rule] WHEN 'weak' THEN 'NULL' WHEN 'default' THEN '@Default' END || ' WHERE [' || l.[Field] || '] IN (@Id)'
FROM [link] l
LEFT JOIN [table_words] master ON master.[DbTable] = l.[Master]
LEFT JOIN [table_words] detail ON detail.[DbTable] = l.[Detail];

DROP TABLE [link];
DROP TABLE [table_words];
