#include "Bench.h"
#include "common/Exception.h"
#include "common/db/DbConnection.h"
#include "common/db/DbHelper.h"
#include "demo/office/OfficeBooks.h"
#include "desk/query/CallQuery.h"
#include "desk/report/ui/ReportView.h"
#include "platform/report/ui/ReportViewer.h"
#include "setup/schema/CallKopecks.h"
#include "support/TestInstallation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace velmora::bench {

namespace {

constexpr int CallCount = 100'000;

/// Calls of the office's subscribers to a thousand numbers, a minute apart.
void AddCalls(DbConnection& db)
{
    demo::AddOffice(db);
    db.Run(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @Count)
        INSERT INTO [pbx_call] ([CallDate], [CallTime], [CallDateTime], [DeviceId], [Ext], [AbonentId], [TelCodeId],
                                [PhoneNumber], [Duration], [Cost], [VatAmount], [CallDirectionId])
        SELECT date(1780000000 + i * 60, 'unixepoch'), time(1780000000 + i * 60, 'unixepoch'),
               datetime(1780000000 + i * 60, 'unixepoch'), 1, '', (SELECT MIN([Id]) FROM [abonent]) + i % 20,
               1 + i % 300, 5550000 + i % 1000, i % 900, i % 900 * 0.02, i % 900 * 0.004, 2
        FROM n)",
           {{"@Count", CallCount}});
    setup::CountCallKopecks(db);
}

void RunReport()
{
    const test::TestInstallation installation;
    AddCalls(installation.Db());
    DbHelperInit(installation.Address());
    const int reportId = installation.Db()
                             .OpenRecordset("SELECT [Id] FROM [report] WHERE [SystemName] = 'PBX_DETAIL_BY_ABONENT'")
                             .GetInt(0);

    desk::CCallQuery query("pbx_call");
    desk::CReportView view(query, {.name = "ООО «Проба»"}, QApplication::applicationDirPath() + "/REPORTS/PBX/");
    view.resize(1400, 1000);
    view.show();
    QApplication::processEvents();

    const double firstPage = Seconds([&] {
        view.OpenReport(reportId);
        view.repaint();
    });
    report::CReportObject& report = *view.Report();
    Print("calls", report.Data()->RowCount());
    Print("pages", report.PageCount());
    Print("first_page_seconds", firstPage);

    QImage page((report.PaperSize() * 96 / 720).toSize(), QImage::Format_RGB32);
    const double paint = Seconds([&] {
        for (int i = 0; i < 20; ++i)
        {
            page.fill(Qt::white);
            QPainter painter(&page);
            painter.scale(96.0 / 720, 96.0 / 720);
            report.PaintPage(painter, report.PageCount() / 2 + i);
        }
    });
    Print("page_ms", paint * 1000 / 20);
    Print("pdf_pages_per_second",
          report.PageCount() / Seconds([&] { report.ExportPdf(installation.TempPath("report.pdf")); }));

    // The same PDF as the window's command writes it, beside the window, while the user leafs through the pages.
    report::CReportViewer& viewer = view.Viewer();
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticks;
    ticks.setInterval(5);
    int tick = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestStall = std::max(longestStall, sinceTick.restart());
        if (++tick % 20 == 0)
        {
            viewer.ShowPage(viewer.CurrentPage() + 1);
            view.repaint();
        }
    });
    QEventLoop loop;
    QObject::connect(&viewer, &report::CReportViewer::BusyFinished, &loop, &QEventLoop::quit);
    const double background = Seconds([&] {
        sinceTick.start();
        ticks.start();
        viewer.ExportPdf(installation.TempPath("background.pdf"));
        loop.exec();
        ticks.stop();
    });
    if (!QFileInfo::exists(installation.TempPath("background.pdf")))
        throw VLMCommonException("the PDF beside the window was not written");
    Print("pdf_beside_window_seconds", background);
    Print("longest_window_stall_ms", static_cast<double>(std::max(longestStall, sinceTick.elapsed())));
    Print("peak_mb", PeakMegabytes());
}

const Case reportCase("report",
                      "a detail report of 100,000 calls: first page, painting, PDF, the window during the PDF, memory",
                      RunReport);

} // namespace
} // namespace velmora::bench
