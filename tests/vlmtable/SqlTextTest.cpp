#include "support/FakeClock.h"
#include "support/Printers.h"
#include "vlmtable/data/GridField.h"
#include "vlmtable/data/Markers.h"
#include "vlmtable/data/SelectStatement.h"

#include <gmock/gmock.h>

namespace velmora::grid {
namespace {

TEST(Markers, ValuesAreWrittenOnceAndStayInTheirPlace)
{
    const std::tuple<QString, DbValue, QString> cases[] = {
        {"a = ?<Id>? OR b = ?<Id>?", 17, "a = 17 OR b = 17"},
        {"a = ?<Param1>? OR b = '?<Param1>?' OR c = 'null'", DbValue(), "a = null OR b = null OR c = 'null'"},
        {"a = '?<Name>?'", "О'Нил ?<Name>?", "a = 'О''Нил ?<Name>?'"},
        {"a LIKE '%?<Param2>?%' AND b = ?<Name>?", "' OR 1 --", "a LIKE '%'' OR 1 --%' AND b = ''' OR 1 --'"},
        {"WHERE ?<Param1>?", "a = 'b'", "WHERE a = 'b'"},
        {"?<Day>? < '?<Day>?'", test::At("2005-03-01 14:05:09"), "'2005-03-01 14:05:09' < '2005-03-01 14:05:09'"},
        {"a = ?<Id", 1, "a = ?<Id"},
    };
    for (const auto& [sql, value, expected] : cases)
        EXPECT_EQ(SubstituteMarkers(sql, [&value = value](const QString&) { return value; }), expected);
}

TEST(SelectStatement, ReplacesOnlyItsOutermostOrder)
{
    const QString inner = "SELECT (SELECT x FROM b GROUP BY x ORDER BY x LIMIT 1) AS [N], a.[CallDate] FROM a "
                          "WHERE [Note] = ' ORDER BY '";
    const SelectStatement statement(inner + " order by 1 LIMIT 5; -- newest");
    EXPECT_EQ(statement.SortedBy({.name = "CallDate"}, Qt::DescendingOrder),
              inner + " ORDER BY a.[CallDateTime] DESC, 1 DESC LIMIT 5");
    EXPECT_EQ(statement.SortedBy({.name = "N", .type = DbType::Integer}, Qt::AscendingOrder),
              "SELECT * FROM (" + inner + ") AS [unsorted] ORDER BY [N] NULLS FIRST, 1 LIMIT 5");
    EXPECT_EQ(
        statement.SortedBy({.name = "N", .type = DbType::Integer}, Qt::AscendingOrder, SelectStatement::Limit::Dropped),
        "SELECT * FROM (" + inner + ") AS [unsorted] ORDER BY [N] NULLS FIRST, 1");

    for (const auto& [limit, rows] : {std::pair<QString, std::optional<int>>{" LIMIT 5", 5},
                                      {" LIMIT 0", 0},
                                      {"", std::nullopt},
                                      {" LIMIT 5 OFFSET 2", std::nullopt},
                                      {" LIMIT 2, 5", std::nullopt},
                                      {" LIMIT @Rows", std::nullopt}})
        EXPECT_EQ(SelectStatement(inner + limit).RowLimit(), rows) << limit;
}

TEST(SelectStatement, BreaksTiesByItsOwnOrderAsFarAsItNamesResultColumns)
{
    const QString rows = "SELECT c.[CallDate] AS [CallDate], c.CallTime, c.[Ext] AS [Ext], c.[Id] AS [Id], "
                         "lower(c.[Note]) AS [Note] FROM c WHERE c.[Ext] <> ''";
    const CGridField ext{.name = "Ext", .type = DbType::Text};
    // Sorted by a call's date, calls of one moment follow the chosen direction, by what else the order holds.
    struct Case
    {
        QString order, ties, upward, downward;
    };
    for (const auto& [order, ties, upward, downward] : {
             Case{"c.[CallDate] DESC, c.[CallTime] DESC, c.[Id] DESC", ", [CallDate] DESC, [CallTime] DESC, [Id] DESC",
                  ", c.[Id]", " DESC, c.[Id] DESC"},
             {"[Ext] COLLATE NOCASE NULLS FIRST, c.[Id]", ", [Ext] COLLATE NOCASE NULLS FIRST, [Id]",
              ", [Ext] COLLATE NOCASE NULLS FIRST, c.[Id]",
              " DESC, [Ext] COLLATE NOCASE DESC NULLS FIRST, c.[Id] DESC"},
             // Not beyond a term that the result does not hold as it is.
             {"c.[CallDate], lower(c.[Note]) ASC, c.[Id]", ", [CallDate]", ", lower(c.[Note]), c.[Id]",
              " DESC, lower(c.[Note]) DESC, c.[Id] DESC"},
             // The date and time of another table's call are no part of the moment.
             {"x.[CallTime], CallDateTime desc, c.CallDateTime", ", [CallTime]", ", x.[CallTime]",
              " DESC, x.[CallTime] DESC"},
             {"c.[Duration], c.[Id]", "", ", c.[Duration], c.[Id]", " DESC, c.[Duration] DESC, c.[Id] DESC"},
             {"", "", "", " DESC"},
         })
    {
        const SelectStatement statement(rows + (order.isEmpty() ? "" : " ORDER BY " + order) + " LIMIT 9");
        EXPECT_EQ(statement.SortedBy(ext, Qt::AscendingOrder),
                  "SELECT * FROM (" + rows + ") AS [unsorted] ORDER BY [Ext] COLLATE NOCASE NULLS FIRST" + ties +
                      " LIMIT 9")
            << order.toStdString();
        EXPECT_EQ(statement.SortedBy({.name = "CallDate"}, Qt::AscendingOrder),
                  rows + " ORDER BY c.[CallDateTime]" + upward + " LIMIT 9")
            << order.toStdString();
        EXPECT_EQ(statement.SortedBy({.name = "CallDate"}, Qt::DescendingOrder),
                  rows + " ORDER BY c.[CallDateTime]" + downward + " LIMIT 9")
            << order.toStdString();
    }
}

} // namespace
} // namespace velmora::grid
