-- The reports of VLMDesk ([AppId] 1) and VLMCtiDesk ([AppId] 3) and their trees. A report's [File] lies in REPORTS/PBX/
-- or REPORTS/CTI/ beside the programs; its statement is the call filter's, with [Fields], [WhereClause], [GroupBy] and
-- [OrderBy] of its own. "Invoice.rpt" shows the bills of the filter's period instead. Each order ends with a key that
-- no two rows share, and names go caselessly with the empty ones first, so that either database gives the same order.
-- Money comes from each call's cost and VAT in whole kopecks, as the calls window shows them: a call's cost with VAT is
-- the two added, and a summary's figures are their exact sums, so every document of the same calls has the same total.

INSERT INTO [report] ([AppId], [SystemName], [GroupName], [Name], [File], [GroupTree], [Fields], [GroupBy], [OrderBy])
VALUES
    (1, 'PBX_DETAIL_BY_ABONENT', 'По абонентам', 'Детальный отчет по абонентам', 'DetailByAbonent.rpt', -1,
        'pbx_call.[CallDate] AS [CallDate], pbx_call.[CallTime] AS [CallTime], pbx_call.[Ext] AS [Ext], '
        || 'call_direction.[Name] AS [Direction], pbx_call.[PhoneNumber] AS [PhoneNumber], tel_code.[Full_code] AS [Full_code], '
        || 'COALESCE(NULLIF(tel_code.[CityName], ''''), tel_code.[CountryName]) AS [CityName], '
        || 'tel_code.[CountryName] AS [CountryName], '
        || 'pbx_call.[Duration] AS [Duration], '
        || 'CAST(pbx_call.[CostKopecks] + pbx_call.[VatKopecks] AS DOUBLE PRECISION) / 100 AS [TotalCost], '
        || 'COALESCE(abonent.[Name], ''Без абонента'') AS [AbonentName], '
        || 'COALESCE(department.[Name], ''Без отдела'') AS [DepartmentName]',
        NULL, 'department.[Name], abonent.[Name], pbx_call.[CallDate], pbx_call.[CallTime], pbx_call.[Id]'),
    (1, 'PBX_COMPANY_BY_ABONENT', 'По абонентам', 'Звонки по компаниям', 'PhonebookCompanyByAbonent.rpt', -1,
        'pbx_call.ID AS ID, pbx_call.CallDate AS CallDate, pbx_call.CallTime AS CallTime, pbx_call.Duration AS Duration, '
        || 'CAST(pbx_call.CostKopecks + pbx_call.VatKopecks AS DOUBLE PRECISION) / 100 AS TotalCost, '
        || 'tel_code.Country_code AS Country_code, '
        || 'tel_code.City_code AS City_code, tel_code.Region_code as Region_code, tel_code.CountryName AS CountryName, '
        || 'COALESCE(NULLIF(tel_code.[CityName], ''''), tel_code.[CountryName]) AS [CityName], '
        || 'tel_code.RegionName AS RegionName, pbx_call.DialNumber AS DialNumber, '
        || 'abonent.Name as AbonentName, company.Name as CompanyName, phonebook.Name as PhonebookName, '
        || 'call_direction.Name AS Direction',
        NULL, 'pbx_call.CallDate, pbx_call.CallTime, pbx_call.ID'),
    (1, 'PBX_SUMMARY_BY_ABONENT', 'Сводные', 'Сводный отчет по абонентам', 'SummaryByAbonent.rpt', 0,
        'COALESCE(department.[Name], ''Без отдела'') AS [DepartmentName], '
        || 'COALESCE(abonent.[Name], ''Без абонента'') AS [AbonentName], COUNT(*) AS [CallCount], '
        || 'SUM(pbx_call.[Duration]) AS [Duration], '
        || 'CAST(SUM(pbx_call.[CostKopecks]) AS DOUBLE PRECISION) / 100 AS [Cost], '
        || 'CAST(SUM(pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [VatAmount], '
        || 'CAST(SUM(pbx_call.[CostKopecks] + pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [TotalCost]',
        'department.[Name], abonent.[Name]',
        'department.[Name] COLLATE NOCASE NULLS FIRST, abonent.[Name] COLLATE NOCASE NULLS FIRST, MIN(abonent.[Id])'),
    (1, 'PBX_SUMMARY_BY_DEPARTMENT', 'Сводные', 'Сводный отчет по отделам', 'SummaryByDepartment.rpt', 0,
        'COALESCE(enterprise.[Name], ''Без предприятия'') AS [EnterpriseName], '
        || 'COALESCE(department.[Name], ''Без отдела'') AS [DepartmentName], COUNT(*) AS [CallCount], '
        || 'SUM(pbx_call.[Duration]) AS [Duration], '
        || 'CAST(SUM(pbx_call.[CostKopecks]) AS DOUBLE PRECISION) / 100 AS [Cost], '
        || 'CAST(SUM(pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [VatAmount], '
        || 'CAST(SUM(pbx_call.[CostKopecks] + pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [TotalCost]',
        'enterprise.[Name], department.[Name]',
        'enterprise.[Name] COLLATE NOCASE NULLS FIRST, department.[Name] COLLATE NOCASE NULLS FIRST, '
        || 'MIN(department.[Id])'),
    (1, 'PBX_SUMMARY_BY_TRUNK', 'Сводные', 'Сводный отчет по транкам', 'SummaryByTrunk.rpt', 0,
        'COALESCE(NULLIF(pbx_call.[Trunk], ''''), ''Без транка'') AS [Trunk], COUNT(*) AS [CallCount], SUM(pbx_call.[Duration]) AS [Duration], '
        || 'CAST(SUM(pbx_call.[CostKopecks]) AS DOUBLE PRECISION) / 100 AS [Cost], '
        || 'CAST(SUM(pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [VatAmount], '
        || 'CAST(SUM(pbx_call.[CostKopecks] + pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [TotalCost]',
        'NULLIF(pbx_call.[Trunk], '''')', 'NULLIF(pbx_call.[Trunk], '''') COLLATE NOCASE NULLS FIRST, MIN(pbx_call.[Id])'),
    (1, 'PBX_SUMMARY_BY_DESTINATION', 'Сводные', 'Сводный отчет по направлениям', 'SummaryByDestination.rpt', -1,
        'COALESCE(tel_code.[CountryName], ''Без кода'') AS [CountryName], '
        || 'COALESCE(NULLIF(tel_code.[CityName], ''''), tel_code.[CountryName], ''Без кода'') AS [CityName], '
        || 'COUNT(*) AS [CallCount], SUM(pbx_call.[Duration]) AS [Duration], '
        || 'CAST(SUM(pbx_call.[CostKopecks]) AS DOUBLE PRECISION) / 100 AS [Cost], '
        || 'CAST(SUM(pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [VatAmount], '
        || 'CAST(SUM(pbx_call.[CostKopecks] + pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100 AS [TotalCost]',
        'tel_code.[CountryName], tel_code.[CityName]',
        'tel_code.[CountryName] COLLATE NOCASE NULLS FIRST, tel_code.[CityName] COLLATE NOCASE NULLS FIRST, '
        || 'MIN(tel_code.[Id])'),
    (1, 'PBX_INVOICE', 'Счета', 'Счета абонентам', 'Invoice.rpt', -1, NULL, NULL, NULL),
    (1, 'PBX_DETAIL2', 'Другие', 'Детальный отчет 2', 'Detail2.rpt', 0,
        'pbx_call.ID AS ID, pbx_call.CallDate AS CallDate, pbx_call.CallTime AS CallTime, pbx_call.Ring AS Ring, '
        || 'tel_code.Country_code AS Country_code, tel_code.City_code AS City_code, tel_code.Region_code as Region_code, '
        || 'tel_code.CountryName AS CountryName, '
        || 'COALESCE(NULLIF(tel_code.[CityName], ''''), tel_code.[CountryName]) AS [CityName], '
        || 'tel_code.RegionName AS RegionName, '
        || 'pbx_call.DialNumber AS DialNumber, abonent.Name as AbonentName, pbx_call.CallCategoryId, '
        || 'pbx_call.CallDirectionId, phonebook.Name as PhonebookName, company.Name as CompanyName, pbx_call.Ext as Ext, '
        || 'call_category.Name as CallCategoryName, call_direction.Name AS Direction',
        NULL, 'pbx_call.CallDate, pbx_call.CallTime, pbx_call.ID');

-- The reports of VLMCtiDesk ([AppId] 3), whose layouts lie in REPORTS/CTI/, over [cti_call].
INSERT INTO [report] ([AppId], [SystemName], [GroupName], [Name], [File], [GroupTree], [Fields], [GroupBy], [OrderBy])
VALUES
    (3, 'CTI_DETAIL', 'Детальные', 'Детальный отчет по звонкам', 'CallDetail.rpt', -1,
        'cti_call.[CallDate] AS [CallDate], cti_call.[CallTime] AS [CallTime], cti_call.[Ext] AS [Ext], '
        || '(SELECT [Name] FROM [cti_call_direction_vw] WHERE [Id] = cti_call.[TOrigin]) AS [Origin], '
        || '(SELECT [Name] FROM [cti_call_type_vw] WHERE [Id] = cti_call.[TReason]) AS [Reason], '
        || 'tel_code.[Full_code] AS [Full_code], cti_call.[PhoneNumber] AS [PhoneNumber], '
        || 'phonebook.[Name] AS [PhonebookName], cti_call.[Ring] AS [Ring], cti_call.[Duration] AS [Duration], '
        || 'COALESCE(abonent.[Name], ''Без абонента'') AS [AbonentName], '
        || 'COALESCE(department.[Name], ''Без отдела'') AS [DepartmentName]',
        NULL, 'department.[Name], abonent.[Name], cti_call.[CallDate], cti_call.[CallTime], cti_call.[Id]'),
    (3, 'CTI_SUMMARY', 'Сводные', 'Сводный отчет по абонентам', 'CallSummary.rpt', 0,
        'COALESCE(department.[Name], ''Без отдела'') AS [DepartmentName], '
        || 'COALESCE(abonent.[Name], ''Без абонента'') AS [AbonentName], '
        || 'COUNT(*) AS [CallCount], SUM(cti_call.[Ring]) AS [Ring], SUM(cti_call.[Duration]) AS [Duration]',
        'department.[Name], abonent.[Name]',
        'department.[Name] COLLATE NOCASE NULLS FIRST, abonent.[Name] COLLATE NOCASE NULLS FIRST, MIN(abonent.[Id])');

-- A folder for each [GroupName] of a program's reports; its children are its reports, each under the right to it.
WITH folder(tree, app, code, name) AS (VALUES
    ('PbxReport', '1', 100, 'По абонентам'), ('PbxReport', '1', 200, 'Сводные'), ('PbxReport', '1', 300, 'Счета'),
    ('PbxReport', '1', 400, 'Другие'), ('CtiReport', '3', 100, 'Детальные'), ('CtiReport', '3', 200, 'Сводные'))
INSERT INTO [md_tree] ([TreeName], [Code], [Name], [Image], [HasChildren], [FixedChildren], [ChildrenQuery])
SELECT tree, code, name, 0, 1, 0,
    'SELECT [Id], [Name], [Id] AS [Param1], [Name] AS [Param2] FROM [report] WHERE [AppId] = ' || app
    || ' AND [GroupName] = ''' || name || ''' ORDER BY [Id]'
FROM folder;

INSERT INTO [md_tree] ([TreeName], [Code], [ParentCode], [Image], [ShowDocument], [CommonDocName])
SELECT [TreeName], [Code] + 1, [Code], 13, 1, 'Отчет' FROM [md_tree] WHERE [TreeName] IN ('PbxReport', 'CtiReport');
