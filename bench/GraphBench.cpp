#include "Bench.h"
#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlDialect.h"
#include "common/db/SqlText.h"
#include "desk/query/CallQuery.h"
#include "support/Support.h"
#include "support/TestInstallation.h"
#include "tools/base/VLMSettings.h"
#include "tools/exchange/graph/ui/GraphDialog.h"
#include "tools/exchange/graph/ui/GraphView.h"

namespace velmora::bench {
namespace {

constexpr int Days = 250;
constexpr int CallsPerDay = 4000;

/// Each of 500 extensions has calls on every day, so no day is spared the search for the seconds of full load.
void AddCalls(DbConnection& db)
{
    DbTransaction transaction(db);
    db.Run("CREATE TEMP TABLE [slot] ([Number] INTEGER, [Time] " + db.Dialect().ColumnType(u"TIME") + ")");
    for (int number = 0; number < CallsPerDay; ++number)
        db.Run("INSERT INTO [slot] VALUES (@Number, @Time)",
               {{"@Number", number}, {"@Time", TimeOfDay{8h + number * 10s}}});
    for (int day = 0; day < Days; ++day)
        db.Run(QString("INSERT INTO [pbx_call] ([CallDate], [CallTime], [Ext], [Trunk], [Duration]) "
                       "SELECT %1, [Time], CAST(100 + [Number] % 500 AS TEXT), '01', [Number] % 601 FROM [slot]")
                   .arg(SqlLiteral(*MakeDateTime(2024, 1, 1) + days(day))));
    transaction.Commit();
    db.Run("ANALYZE");
}

void Measure(DbKind kind, const QString& engine)
{
    const test::TestInstallation installation(kind);
    AddCalls(installation.Db());
    test::WriteFile(VLMSettings::UserDir() + "settings/graph.ini",
                    "[Graph]\ncx = 800\ncy = 1000\n[ParametersDialog]\nType = 0\nSaturday = 0\nSunday = 0\n");

    std::optional<GraphDialog> graph;
    const QString query = desk::CCallQuery("pbx_call").GetGraphSql();
    Print(engine + "_ready_s", Seconds([&] { graph.emplace(nullptr, query).grab(); }));
    Print(engine + "_repaint_ms", 1000 * Seconds([&] { graph->grab(); }));
    Print(engine + "_charts", static_cast<double>(graph->findChild<GraphView*>()->Profiles().size()));
    Print(engine + "_peak_mb", PeakMegabytes());
}

void RunGraph()
{
    Measure(DbKind::Sqlite, "sqlite");
    Measure(DbKind::Postgres, "postgres");
}

const Case graphCase("graph", "the load graph of a million calls and 500 extensions", RunGraph);

} // namespace
} // namespace velmora::bench
