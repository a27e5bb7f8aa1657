#pragma once

#include "desk/report/ReportDefinition.h"
#include "platform/report/ReportObject.h"
#include "tools/base/OfficeSettings.h"

#include <QWidget>

namespace velmora::report {
class CReportViewer;
}

namespace velmora::desk {

class ReportJobPanel;

/// A report of the catalogue over the calls of the filter, in the viewer.
class CReportView : public QWidget
{
    Q_OBJECT

public:
    /// The query must outlive the view. Layouts are looked for in `reportsDir`.
    CReportView(CCallQuery& query, CompanyDetails company, QString reportsDir, QWidget* parent = nullptr);
    ~CReportView() override;

    /// Reads the report's row and shows it; says so when there is no such report.
    void OpenReport(int reportId);
    /// Builds the report of the current definition and shows it.
    void ShowReport();
    /// Builds it again over the current filter. Dropped while the viewer prints or exports, which run beside the
    /// window.
    void RefreshReport();

    report::CReportViewer& Viewer() const { return *m_viewer; }
    /// Null until a report has been shown.
    report::CReportObject* Report() const { return m_report.get(); }

private:
    enum class Kind
    {
        Show,
        Refresh,
    };
    void Build(Kind kind);
    void SetReportParameters();

    CCallQuery& m_query;
    const CompanyDetails m_company;
    const QString m_reportsDir;
    report::CReportEngine m_engine;
    std::unique_ptr<report::CReportObject> m_report;
    report::CReportViewer* m_viewer;
    /// Runs the viewer's prints and exports.
    ReportJobPanel* m_jobs;
    std::optional<ReportDefinition> m_definition;
    /// Prints and exports in progress; the report stays as it is while there are any.
    int m_busy = 0;
    bool m_isBuilding = false;
};

} // namespace velmora::desk
