-- Closes the bills of the month from @PeriodBegin, its first day, to @PeriodEnd, the first day of the next: one for each
-- subscriber who has calls in it and no bill for it yet, so closing a month again adds only the bills that it lacked.
-- A bill's cost is the sum of its calls' figures in kopecks, and its VAT the tax on that cost at the rate of its calls'
-- amounts, as its invoice reckons it. The result is the number of new bills.
CREATE PROCEDURE p_generate_bills AS
SELECT COUNT(*) FROM [bill] WHERE [StartDate] = @PeriodBegin;
INSERT INTO [bill] ([AbonentId], [DepartmentId], [EnterpriseId], [StartDate], [EndDate], [CallCount], [Duration], [Cost],
                    [VatAmount])
SELECT pbx_call.[AbonentId], MIN(abonent.[DepartmentId]), MIN(department.[EnterpriseId]), @PeriodBegin, @PeriodEnd,
       COUNT(*), SUM(pbx_call.[Duration]), CAST(SUM(pbx_call.[CostKopecks]) AS DOUBLE PRECISION) / 100,
       COALESCE(CAST(SUM(pbx_call.[CostKopecks]) AS DOUBLE PRECISION) / 100 * SUM(pbx_call.[VatAmount])
                    / NULLIF(SUM(pbx_call.[Cost]), 0),
                CAST(SUM(pbx_call.[VatKopecks]) AS DOUBLE PRECISION) / 100)
FROM [pbx_call]
JOIN [abonent] ON pbx_call.[AbonentId] = abonent.[Id]
LEFT JOIN [department] ON abonent.[DepartmentId] = department.[Id]
WHERE pbx_call.[CallDate] >= @PeriodBegin AND pbx_call.[CallDate] < @PeriodEnd
  AND NOT EXISTS (SELECT 1 FROM [bill] WHERE bill.[AbonentId] = pbx_call.[AbonentId] AND bill.[StartDate] = @PeriodBegin)
GROUP BY pbx_call.[AbonentId];
SELECT COUNT(*) - @RETURN_VALUE FROM [bill] WHERE [StartDate] = @PeriodBegin;
END;
