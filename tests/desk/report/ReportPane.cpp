#include "ReportPane.h"

#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/MainFrame.h"
#include "desk/frame/ui/ReportFrame.h"
#include "desk/report/ui/ReportView.h"
#include "platform/report/PdfText.h"
#include "platform/report/ui/ReportViewer.h"
#include "support/Support.h"

#include <QTreeWidget>

#include <stdexcept>

namespace velmora::desk {

QStringList ReportNames(QTreeWidget& tree)
{
    QStringList names;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
    {
        tree.topLevelItem(i)->setExpanded(true);
        for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j)
        {
            if (const QString name = tree.topLevelItem(i)->child(j)->text(0); name != "<нет данных>")
                names.append(name);
        }
    }
    return names;
}

CReportView& OpenReport(const CMainFrame& frame, QTreeWidget& tree, const QString& name)
{
    ReportNames(tree);
    tree.setCurrentItem(tree.findItems(name, Qt::MatchRecursive | Qt::MatchExactly).value(0));
    auto* window = dynamic_cast<CReportFrame*>(frame.Documents().Find(ReportCaption));
    if (!window)
        throw std::runtime_error("no report window");
    return window->View();
}

std::string PrintedText(const CReportView& view, const QString& pdfPath)
{
    view.Viewer().ExportPdf(pdfPath);
    if (!test::WaitUntil([&] { return !view.Viewer().IsBusy(); }))
        throw std::runtime_error("the export did not end");
    QString text;
    for (int page = 1; page <= test::PdfPageCount(pdfPath); ++page)
        text += test::PdfPageText(pdfPath, page);
    return text.toStdString();
}

} // namespace velmora::desk
