#pragma once

#include <QString>
#include <QStringList>

#include <string>

class QTreeWidget;

namespace velmora::desk {

class CMainFrame;
class CReportView;

/// The names of the reports of the report pane's tree, whose folders it opens.
QStringList ReportNames(QTreeWidget& tree);
/// Chooses the report in the tree and gives the view of the report window; throws when no window opens.
CReportView& OpenReport(const CMainFrame& frame, QTreeWidget& tree, const QString& name);
/// The text of every page of the report that the view shows, as it is exported to this PDF file.
std::string PrintedText(const CReportView& view, const QString& pdfPath);

} // namespace velmora::desk
