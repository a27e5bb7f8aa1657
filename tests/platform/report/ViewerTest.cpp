#include "PdfText.h"
#include "common/db/DbConnection.h"
#include "platform/report/ReportObject.h"
#include "platform/report/ui/PageView.h"
#include "platform/report/ui/ReportViewer.h"
#include "support/TestInstallation.h"

#include <QFile>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velmora::report {

TEST(ReportViewer, ShowsPagesGroupsAndZoom)
{
    test::TestInstallation installation;
    const QString path = installation.TempPath("Звонки.rpt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(
[columns]
Id   "Номер" integer 20
Name "Имя"   text    *

[group Name]
header bold "{Name}"
)");
    file.close();

    CReportEngine engine;
    const auto report = CReportObject::OpenReportFile(engine, path);
    DbRecordset rows = installation.Db().OpenRecordset(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
        SELECT i AS Id, CASE WHEN i <= 200 THEN 'Первый' ELSE 'Второй' END AS Name FROM n)");
    report->SetDataSource(rows);

    CReportViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    viewer.SetReportSource(report.get());
    viewer.ViewReport();
    ASSERT_GT(viewer.PageCount(), 3);
    EXPECT_EQ(viewer.CurrentPage(), 0);

    auto* tree = viewer.findChild<QTreeWidget*>("groupTree");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "Первый");
    const GroupMark second = report->Groups()[1];
    auto* pages = viewer.findChild<PageView*>("pages");
    // The second group begins in the middle of a page, under the end of the first.
    ASSERT_GT(second.top, report->PaperSize().height() / 4);
    const QRect item = tree->visualItemRect(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(viewer.CurrentPage(), second.page);
    EXPECT_GT(viewer.CurrentPage(), 0);
    // Its header, not the page's top, stands at the top of the view.
    const int viewTop = viewer.findChild<QScrollArea*>()->verticalScrollBar()->value();
    EXPECT_GT(viewTop, pages->PageTop(second.page));
    EXPECT_THAT(pages->PositionOf(second.page, second.top) - viewTop, testing::AllOf(testing::Ge(0), testing::Lt(20)));

    const int height = pages->height();
    viewer.SetZoom(2);
    EXPECT_NEAR(pages->height(), 2 * height, viewer.PageCount() * 14 + 12);
    EXPECT_EQ(viewer.CurrentPage(), report->Groups()[1].page);

    viewer.SetDisplayGroupTree(false);
    EXPECT_FALSE(tree->isVisible());

    QSignalSpy started(&viewer, &CReportViewer::BusyStarted);
    QSignalSpy finished(&viewer, &CReportViewer::BusyFinished);
    viewer.ExportPdf(installation.TempPath("Звонки.pdf"));
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(QFile::exists(installation.TempPath("Звонки.pdf")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(installation.TempPath("Страницы.pdf"));
    printer.setFullPage(true);
    report->Print(printer, 2, 3);
    EXPECT_EQ(test::PdfPageCount(printer.outputFileName()), 2);
    EXPECT_THAT(test::PdfPageText(printer.outputFileName(), 1).toStdString(),
                testing::HasSubstr("Второй (продолжение)"));
}

} // namespace velmora::report
