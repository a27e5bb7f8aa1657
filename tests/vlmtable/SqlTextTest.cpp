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
              inner + " ORDER BY a.[CallDateTime] DESC LIMIT 5");
    EXPECT_EQ(statement.SortedBy({.name = "N", .type = DbType::Integer}, Qt::AscendingOrder),
              "SELECT * FROM (" + inner + ") AS [unsorted] ORDER BY [N] NULLS FIRST LIMIT 5");
    EXPECT_EQ(
        statement.SortedBy({.name = "N", .type = DbType::Integer}, Qt::AscendingOrder, SelectStatement::Limit::Dropped),
        "SELECT * FROM (" + inner + ") AS [unsorted] ORDER BY [N] NULLS FIRST");

    for (const auto& [limit, rows] : {std::pair<QString, std::optional<int>>{" LIMIT 5", 5},
                                      {" LIMIT 0", 0},
                                      {"", std::nullopt},
                                      {" LIMIT 5 OFFSET 2", std::nullopt},
                                      {" LIMIT 2, 5", std::nullopt},
                                      {" LIMIT @Rows", std::nullopt}})
        EXPECT_EQ(SelectStatement(inner + limit).RowLimit(), rows) << limit;
}

} // namespace
} // namespace velmora::grid
