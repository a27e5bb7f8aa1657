-- The bills as invoices show them, with the names of whom they are for.
CREATE VIEW [bill_view] AS
SELECT bill.[Id] AS [BillId], bill.[StartDate], bill.[EndDate], bill.[EnterpriseId], bill.[DepartmentId], bill.[AbonentId],
       enterprise.[Name] AS [Enterprise], department.[Name] AS [Department], abonent.[Name] AS [Abonent],
       bill.[CallCount], bill.[Duration], bill.[Cost], bill.[VatAmount], bill.[Cost] + bill.[VatAmount] AS [TotalAmount]
FROM [bill]
LEFT JOIN [abonent] ON bill.[AbonentId] = abonent.[Id]
LEFT JOIN [department] ON bill.[DepartmentId] = department.[Id]
LEFT JOIN [enterprise] ON bill.[EnterpriseId] = enterprise.[Id];
