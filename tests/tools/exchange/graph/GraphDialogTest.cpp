#include "tools/exchange/graph/ui/GraphDialog.h"

#include "GraphCalls.h"
#include "common/Files.h"
#include "common/db/DbTransaction.h"
#include "demo/office/CallGenerator.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "support/TestInstallation.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/exchange/graph/ui/GraphParametersDialog.h"
#include "tools/exchange/graph/ui/GraphPrinting.h"
#include "tools/exchange/graph/ui/GraphView.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimeEdit>

namespace velmora::test {
namespace {

qsizetype PagesOf(const QString& pdf)
{
    return ReadWholeFile(pdf).count("/Type /Page\n");
}

class GraphWindow : public testing::Test
{
protected:
    /// A month of the demonstration office.
    void SetUp() override
    {
        DbTransaction transaction(m_installation.Db());
        for (DateTime day = At("2024-05-01"); day < At("2024-06-01"); day += days(1))
        {
            for (const demo::OfficeCall& call : demo::CallsOfDay(day))
                AddCall(call.start, call.duration, call.trunk, call.ext);
        }
        transaction.Commit();
    }

    static GraphView& View(const GraphDialog& dialog) { return *dialog.findChild<GraphView*>(); }

    TestInstallation m_installation;
    MessageBoxes m_boxes;
};

TEST_F(GraphWindow, KeepsItsPlaceAndEvenWhenMinimisedItsParameters)
{
    const QSize size(800, 620);
    GraphDialog first(nullptr, AllCalls);
    first.resize(size);
    first.show();
    EXPECT_EQ(View(first).Profiles()[1].name, "Линия 01");
    SaveScreenshot(first, "graph");
    View(first).verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    SaveScreenshot(first, "graph-end");
    first.close();

    GraphDialog second(nullptr, AllCalls);
    second.show();
    OnDialog<GraphParametersDialog>([](QDialog& dialog) {
        SaveScreenshot(dialog, "graph-parameters");
        Click(dialog, "Внутренние (ext)");
        Click(dialog, "Среда");
        Find<QTimeEdit>(dialog, "workTo").setTime({0, 0});
        Click(dialog, "OK");
    });
    Click(second, "Параметры");
    const DayLoadProfile chosen = View(second).Profiles()[0];
    EXPECT_EQ(chosen.name, "Линия 101");
    second.resize(400, 400);
    second.showMinimized();
    second.close();

    const GraphDialog third(nullptr, AllCalls);
    EXPECT_EQ(third.size(), size);
    EXPECT_EQ(View(third).Profiles()[0].workingAverage, chosen.workingAverage);
}

TEST_F(GraphWindow, PrintsFourChartsOnAPage)
{
    const QString pdf = qEnvironmentVariable("VELMORA_SCREENSHOTS", m_installation.TempPath({})) + "/graph.pdf";
    QFile::remove(pdf);
    GraphDialog graph(nullptr, AllCalls);
    OnDialog<QPrintDialog>([&](QPrintDialog& dialog) {
        dialog.accept();
        dialog.printer()->setOutputFileName(pdf);
        dialog.printer()->setPageSize(QPageSize(QPageSize::A4));
    });
    Click(graph, "Печать");
    EXPECT_EQ(PagesOf(pdf), (std::ssize(View(graph).Profiles()) + 3) / 4);
}

TEST_F(GraphWindow, WithoutChartsThereIsNothingToPrint)
{
    GraphDialog graph(nullptr, "SELECT * FROM [no_such_table]");
    EXPECT_THAT(m_boxes.Take(), testing::SizeIs(1));
    graph.show();
    graph.grab();
    Click(graph, "Печать");
}

TEST(GraphPrinting, PrintsARangeOfSmallPagesAndReportsAFailure)
{
    const QTemporaryDir folder;
    const std::vector<DayLoadProfile> charts(5);
    QPrinter printer;
    printer.setOutputFileName(folder.filePath("graph.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A10));
    EXPECT_EQ(GetPageCount(printer, charts), 5);

    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(4, 9);
    PrintCharts(printer, charts);
    EXPECT_EQ(PagesOf(printer.outputFileName()), 2);

    printer.setOutputFileName(folder.filePath("missing/graph.pdf"));
    EXPECT_EQ(ThrownText([&] { PrintCharts(printer, charts); }), "Не удалось напечатать график.");
}

} // namespace
} // namespace velmora::test
