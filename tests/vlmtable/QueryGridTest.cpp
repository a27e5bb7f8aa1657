#include "GridFixture.h"
#include "support/ui/Widgets.h"

#include <QApplication>
#include <QContextMenuEvent>

namespace velmora::grid {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class QueryGrid : public GridFixture
{
protected:
    enum Column
    {
        Id,
        CallDate,
        CountryName,
        Count,
    };
};
VLM_ON_BOTH_ENGINES(QueryGrid);

TEST_P(QueryGrid, SortsByExactlyTheColumnAndInTheDirectionAsked)
{
    COGGrid* grid = Open("talk", {AllTalks});
    for (const auto& [column, command, ids] : {std::tuple{Count, GridCommand::SortAscending, "3|2|4|1"},
                                               {Count, GridCommand::SortAscending, "3|2|4|1"},
                                               {CountryName, GridCommand::SortAscending, "4|2|3|1"},
                                               {CountryName, GridCommand::SortDescending, "1|3|2|4"},
                                               {CallDate, GridCommand::SortAscending, "3|2|1|4"}})
    {
        grid->MoveTo(grid->currentIndex().row(), column);
        GridDoCommand(grid, command);
        EXPECT_EQ(Shown(grid, Id), ids) << GridGetQuery(grid);
        GridDoCommand(grid, GridCommand::Refresh);
        EXPECT_EQ(Shown(grid, Id), ids) << "as the database sorts";
        EXPECT_EQ(m_host.currentId, 1);
        EXPECT_EQ(GridGetFieldValueAsString(grid, "CountryName"), "Чехия");
    }

    DoubleClickTitle(grid, CallDate);
    EXPECT_EQ(Shown(grid, Id), "4|1|2|3");
    EXPECT_THAT(m_host.events, ElementsAre("double click 1 at 0,2"));

    // The limit takes the first rows of the new order.
    GridRequery(grid, QString(AllTalks) + " LIMIT 2");
    DoubleClickTitle(grid, Count);
    EXPECT_EQ(Shown(grid, Id), "3|2");
    GridDoCommand(grid, GridCommand::Refresh);
    EXPECT_EQ(Shown(grid, Id), "3|2");
    EXPECT_TRUE(GridGetQuery(grid).endsWith(" LIMIT 2")) << GridGetQuery(grid);
    EXPECT_EQ(GridGetCurrentFieldName(grid), "Count");
}

TEST_P(QueryGrid, SortPastTheLimitShowsTheFirstRowsOfTheNewOrder)
{
    // Beside the four talks: countries that differ only in case, one more without a country, and costs that tie.
    Db().Run("INSERT INTO [talk] ([CountryName], [Cost]) VALUES "
             "('ЧЕХИЯ', 40), (NULL, NULL), ('Австрия', 2.5), ('чехия', 999), ('Бельгия', 40)");
    enum
    {
        Country = 1,
        Price,
    };
    constexpr auto Ascending = GridCommand::SortAscending, Descending = GridCommand::SortDescending;
    // Nine rows in all: a limit of eight reads them all and sorts here, a smaller one leaves the sort to the database.
    // Rows that tie at the limit may come in any order, so case is not compared.
    const std::tuple<int, int, GridCommand, QString> cases[] = {
        {1, Country, Ascending, ""},
        {3, Country, Ascending, "||австрия"},
        {8, Country, Ascending, R"(||австрия|австрия|бельгия|россия; "юг"|чехия|чехия)"},
        {2, Country, Descending, "чехия|чехия"},
        {8, Country, Descending, R"(чехия|чехия|чехия|россия; "юг"|бельгия|австрия|австрия|)"},
        {8, Price, Ascending, "||2,50|40,00|40,00|40,00|150,25|300,00"},
        {4, Price, Descending, "999,00|300,00|150,25|40,00"},
        {8, Price, Descending, "999,00|300,00|150,25|40,00|40,00|40,00|2,50|"},
    };
    COGGrid* grid = Open("talk", {AllTalks});
    for (const auto& [limit, column, command, shown] : cases)
    {
        GridRequery(
            grid,
            QString("SELECT t.[Id], t.[CountryName], t.[Cost] FROM [talk] t ORDER BY t.[Id] LIMIT %1").arg(limit));
        grid->MoveTo(0, column);
        GridDoCommand(grid, command);
        EXPECT_EQ(Shown(grid, column).toLower(), shown) << limit << ' ' << column;
        GridDoCommand(grid, GridCommand::Refresh);
        EXPECT_EQ(Shown(grid, column).toLower(), shown) << "as the database sorts";
    }
}

TEST_P(QueryGrid, TellsItsHostWhenItHasReadTheRowsAgain)
{
    COGGrid* grid = Open("talk", {AllTalks});
    const auto reads = [&](const std::function<void()>& action) {
        const int before = m_host.rowsRead;
        action();
        return m_host.rowsRead - before;
    };
    EXPECT_EQ(m_host.rowsRead, 1);
    EXPECT_EQ(reads([&] { GridDoCommand(grid, GridCommand::Refresh); }), 1);
    grid->MoveTo(0, CountryName);
    EXPECT_EQ(reads([&] { GridDoCommand(grid, GridCommand::SortDescending); }), 0) << "all the rows, sorted here";
    EXPECT_EQ(reads([&] { GridRequery(grid, QString(AllTalks) + " LIMIT 2"); }), 1);
    EXPECT_EQ(reads([&] { DoubleClickTitle(grid, Count); }), 1) << "the first rows of the new order";
    EXPECT_EQ(reads([&] { GridRequery(grid, "SELECT * FROM [nothing]"); }), 0);
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
}

TEST_P(QueryGrid, FailedSortKeepsTheRowsAndFailedQueryShowsNone)
{
    COGGrid* grid = Open("talk", {AllTalks});
    Db().Run("ALTER TABLE [talk] DROP COLUMN [CallDateTime]");
    DoubleClickTitle(grid, CallDate);
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_EQ(Shown(grid, Id), "1|2|3|4");
    EXPECT_EQ(GridGetQuery(grid), AllTalks);

    GridRequery(grid, "SELECT * FROM [nothing]");
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_EQ(GridGetRowCount(grid), 0);
    EXPECT_EQ(m_host.currentId, NoRecordId);
}

TEST_P(QueryGrid, SortThatFailsPartWayShowsNoRows)
{
    // Read in the order of an index, the sorted rows come one at a time, and the last of them cannot be computed.
    Db().Run("CREATE INDEX [talk_moment] ON [talk] ([CallDateTime], [Id])");
    if (GetParam() == DbKind::Postgres)
        Db().Run("SET enable_sort = off");
    COGGrid* grid =
        Open("talk", {"SELECT t.[Id], t.[CallDate] AS [CallDate], "
                      "CASE WHEN t.[Tries] < 0 THEN abs(t.[Tries] * 0 - 9223372036854775807 - 1) END AS [Broken] "
                      "FROM [talk] t ORDER BY t.[Id]"});
    grid->MoveTo(1, CallDate);
    Db().Run("UPDATE [talk] SET [Tries] = -1 WHERE [Id] = 4");

    GridDoCommand(grid, GridCommand::SortAscending);
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_EQ(GridGetRowCount(grid), 0);
    EXPECT_EQ(m_host.currentId, NoRecordId);

    Db().Run("UPDATE [talk] SET [Tries] = 7 WHERE [Id] = 4");
    GridDoCommand(grid, GridCommand::Refresh);
    EXPECT_EQ(Shown(grid, Id), "1|2|3|4");
}

TEST_P(QueryGrid, GroupedRowsHaveNoIdAndFormatTheirTotals)
{
    COGGrid* grid = Open("talk", {"SELECT [CallDate], AVG([Tries]) AS [Avg_Duration], SUM([Tries]) AS [Sum_Cost] "
                                  "FROM [talk] WHERE [Tries] > 0 AND '?<Id>?' <> '-1' GROUP BY [CallDate] ORDER BY 1"});
    GridDoCommand(grid, GridCommand::SortDescending);
    EXPECT_EQ(Shown(grid, 0), "02.12.2026|01.12.2026");
    EXPECT_EQ(Shown(grid, 1), "00:00:07|00:00:06");
    EXPECT_EQ(Shown(grid, 2), "7,00|12,00");

    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, {5, 5}, {});
    QApplication::sendEvent(grid->viewport(), &rightClick);
    EXPECT_THAT(m_host.events, ElementsAre("right click -1"));
    EXPECT_FALSE(GridQueryCommandStatus(grid, GridCommand::Paste));
}

TEST_P(QueryGrid, LargeResultArrivesWholeAndInOrder)
{
    constexpr int RowCount = 10'000;
    COGGrid* grid =
        Open("talk", {QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "SELECT i AS [Id], CASE WHEN i > 3000 THEN '№' || i END AS [Late] FROM n")
                          .arg(RowCount)});
    ASSERT_EQ(GridGetRowCount(grid), RowCount);
    for (int row = 1; row <= RowCount; ++row)
    {
        ASSERT_EQ(GridGetTextRowCol(grid, row, 1), QString::number(row));
        ASSERT_EQ(GridGetTextRowCol(grid, row, 2), row > 3000 ? "№" + QString::number(row) : "");
    }
}

TEST_P(QueryGrid, FindsShownTextsAroundTheEnd)
{
    COGGrid* grid = Open("talk", {AllTalks});
    const auto find = [&](const QString& text) {
        test::OnDialog([&](QDialog& dialog) {
            test::Type(dialog, "text", text);
            test::SaveScreenshot(dialog, "grid-find");
            test::Click(dialog, "Найти");
        });
        GridDoCommand(grid, GridCommand::Find);
    };
    GridDoCommand(grid, GridCommand::NextRecord);
    find("склад");
    EXPECT_EQ(m_host.currentId, 4);
    GridDoCommand(grid, GridCommand::FindNext);
    EXPECT_EQ(m_host.currentId, 1);
    find("Луна");
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Строка не найдена."));
}

TEST_P(QueryGrid, WithoutMetadataItIsAPlainSheet)
{
    COGGrid* grid = Open("unknown");
    EXPECT_FALSE(GridDoCommand(grid, GridCommand::ExportCsv));
    EXPECT_TRUE(GridSaveParam(grid));

    GridSetRowCount(grid, 2);
    GridSetColCount(grid, 1);
    GridSetTextRowCol(grid, 2, 1, "текст");
    EXPECT_EQ(Shown(grid, 0), "|текст");
}

} // namespace
} // namespace velmora::grid
