-- Who holds each extension of an exchange by its latest assignment.
CREATE VIEW [ext_assignment_vw] AS
SELECT x.[Id], x.[Ext] AS [_Ext], x.[AbonentId], a.[DepartmentId], d.[EnterpriseId]
FROM [ext] x
JOIN [abonent] a ON a.[Id] = x.[AbonentId]
LEFT JOIN [department] d ON d.[Id] = a.[DepartmentId]
WHERE NOT EXISTS (
    SELECT 1 FROM [ext] later
    WHERE later.[DeviceId] = x.[DeviceId] AND later.[Ext] = x.[Ext] AND later.[DateFrom] > x.[DateFrom]);
