#include "../desk/frame/DeskTest.h"
#include "../desk/report/ReportPane.h"
#include "common/Format.h"
#include "support/CallServerRig.h"
#include "tools/pipeline/sources/FarEnds.h"

#include <QTreeWidget>

// One day of calls on its way through the suite: the exchange prints them, the call server prices and stores them, the
// desktop shows them and a report adds them up as the desktop's status bar does.
namespace velmora::desk {
namespace {

class Journey : public DeskTest
{};
VLM_ON_BOTH_ENGINES(Journey);

TEST_P(Journey, PrintedCallsArePricedShownAndReported)
{
    constexpr int Calls = 5;
    test::RemoveShippedConnection();
    test::TcpExchange exchange;
    test::AddTcpConnection("Связь", exchange.Port());
    {
        test::RunningService server;
        exchange.Accept();
        exchange.Send(test::PlainLines(0, Calls));
        ASSERT_TRUE(test::WaitUntil([] { return test::StoredCalls() == Calls; }));
        EXPECT_EQ(server.Terminate(), 0);
    }
    double total = 0;
    QStringList costs;
    for (DbRecordset call = Db().OpenRecordset("SELECT [Cost], [VatAmount] FROM [pbx_call]"); !call.IsEOF();
         call.MoveNext())
    {
        ASSERT_GT(call.GetDouble(0), 0);
        costs << FormatCost(call.GetDouble(0));
        total += call.GetDouble(0) + call.GetDouble(1);
    }

    Start();
    const DateTime day = *MakeDateTime(2026, 3, 2);
    Frame().Query().SetPeriodRange({.firstDay = day, .lastDay = day});
    Frame().Query().NotifyListeners();
    EXPECT_EQ(Totals(), QString("Кол-во: %1; Время: 10:00; Сумма: %2").arg(Calls).arg(FormatCost(total)));
    EXPECT_THAT(Column(MainGrid(), "Стоимость"), testing::UnorderedElementsAreArray(costs));

    // The grand total is the report's last line that begins "Всего: ".
    QTreeWidget& reports = test::Find<QTreeWidget>(Frame(), m_config.reportTree);
    const QString text = QString::fromStdString(PrintedText(
        OpenReport(Frame(), reports, "Детальный отчет по абонентам"), Installation().TempPath("report.pdf")));
    ASSERT_TRUE(text.contains("\nВсего: ")) << text.toStdString();
    const QString grandTotal = text.section("\nВсего: ", -1).section(u'\n', 0, 0);
    for (const QString& part : Totals().split("; "))
        EXPECT_THAT(grandTotal.toStdString(), testing::HasSubstr(part.section(": ", 1).toStdString()))
            << text.toStdString();
}

} // namespace
} // namespace velmora::desk
