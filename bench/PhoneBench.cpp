#include "Bench.h"
#include "common/Clock.h"
#include "phone/support/ScriptedServer.h"
#include "phone/support/TestClient.h"
#include "phone/support/Windows.h"
#include "phone/ui/CtiClientFrame.h"

#include <QComboBox>
#include <QEventLoop>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <ctime>

namespace velmora::bench {
namespace {

constexpr int Lines = 500;

/// A million calls on a hundred extensions, evenly over the last 500 days.
void StoreCalls(DbConnection& db)
{
    db.Run(R"(
        WITH RECURSIVE calls(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM calls WHERE n < 1000000)
        INSERT INTO [cti_call] ([GUID], [CallDateTime], [Ext], [DialNumber], [Ring], [Duration], [TOrigin], [TelCodeId])
        SELECT 'call ' || n, datetime(@Now, '-' || ((1000000 - n) * 43) || ' seconds'), 100 + n % 100, 84950000000 + n,
               n % 20, n % 300, 128, 1 + n % 50
        FROM calls)",
           {{"@Now", Clock::Now()}});
}

/// The share of a core that the process takes while its event loop runs for five seconds.
double CorePercent()
{
    QEventLoop loop;
    QTimer::singleShot(5s, &loop, &QEventLoop::quit);
    const std::clock_t before = std::clock();
    const double elapsed = Seconds([&] { loop.exec(); });
    return 100.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC / elapsed;
}

void RunPhone()
{
    const test::TestInstallation installation;
    StoreCalls(installation.Db());
    test::ScriptedServer server;
    test::TestClient client(server.Port());
    client.options.showNotifications = false;
    phone::CtiClientFrame frame(client.callCenter, client.watchDog);
    frame.show();

    test::ShowPage(frame, "Журнал");
    frame.findChild<QComboBox*>("period")->setCurrentText("Прошлый месяц");
    Print("journal month, ms", 1000 * Seconds([&] {
                                   frame.findChild<QPushButton*>("refresh")->click();
                                   frame.repaint();
                               }));
    Print("journal rows", frame.findChild<QTableView*>("calls")->model()->rowCount());

    test::ShowPage(frame, "Линии");
    QStringList names;
    for (int line = 0; line < Lines; ++line)
        names << "EXT " + QString::number(100 + line);
    server.Send(cti::Code::LineList, {{cti::param::LineList, names.join('\t')}});
    Print("500 idle lines, % of a core", CorePercent());

    for (int line = 0; line < Lines; ++line)
        server.Send(test::CallEvent::Ringing(QString::number(100 + line)).Connect());
    Print("500 busy lines, % of a core", CorePercent());
}

const Case phoneCase("phone", "the operator's journal among a million calls, and 500 lines on its screen", RunPhone);

} // namespace
} // namespace velmora::bench
