-- What the desktop's call filter offers and joins.

CREATE VIEW [pbx_call_direction_vw] AS SELECT [Id], [Name] FROM [call_direction];

CREATE VIEW [pbx_call_category_vw] AS SELECT [Id], [Name] FROM [call_category];

-- The types 4 to 7 are services of mobile operators.
CREATE VIEW [pbx_call_type_vw] AS SELECT [Id], [Name] FROM [call_type] WHERE [Id] NOT BETWEEN 4 AND 7;

-- Trunks as calls name them: one row for each name, exchange and operator, so that joining it never doubles a call.
CREATE VIEW [call_trunk_vw] AS
SELECT trunk.[Id], trunk.[TrunkGroupId], trunk.[Name], trunk.[LinePhoneNumber], trunk.[Note], chosen.[DeviceId], chosen.[OperatorId]
FROM (
    SELECT MIN(trunk.[Id]) AS [Id], trunk_group.[DeviceId], COALESCE(trunk.[OperatorId], fallback.[Id]) AS [OperatorId]
    FROM [trunk]
    JOIN [trunk_group] ON trunk.[TrunkGroupId] = trunk_group.[Id]
    LEFT JOIN [operator] fallback ON fallback.[Default] = 1
    GROUP BY trunk.[Name], trunk_group.[DeviceId], COALESCE(trunk.[OperatorId], fallback.[Id])
) chosen
JOIN [trunk] ON chosen.[Id] = trunk.[Id];
