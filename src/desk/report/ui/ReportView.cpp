#include "desk/report/ui/ReportView.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/db/DbException.h"
#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "desk/query/CallQuery.h"
#include "desk/report/ui/ReportJobPanel.h"
#include "platform/report/ui/ReportViewer.h"

#include <QVBoxLayout>

namespace velmora::desk {

CReportView::CReportView(CCallQuery& query, CompanyDetails company, QString reportsDir, QWidget* parent)
    : QWidget(parent)
    , m_query(query)
    , m_company(std::move(company))
    , m_reportsDir(std::move(reportsDir))
    , m_viewer(new report::CReportViewer(this))
    , m_jobs(new ReportJobPanel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_viewer, 1);
    layout->addWidget(m_jobs);
    m_viewer->SetJobRunner(m_jobs);
    setFocusProxy(m_viewer);
    connect(m_viewer, &report::CReportViewer::BusyStarted, this, [this] { ++m_busy; });
    connect(m_viewer, &report::CReportViewer::BusyFinished, this, [this] { --m_busy; });
}

CReportView::~CReportView()
{
    m_viewer->SetReportSource(nullptr);
}

void CReportView::OpenReport(int reportId)
{
    const bool read =
        TryCommand(this, [&] { m_definition = ReadReportDefinition(DbGetConnection(), reportId, m_reportsDir); });
    if (!read)
        return;
    if (!m_definition)
    {
        ShowMessage(this, "Неправильный ID отчета.");
        return;
    }
    ShowReport();
}

void CReportView::ShowReport()
{
    Build(Kind::Show);
}

void CReportView::RefreshReport()
{
    Build(Kind::Refresh);
}

void CReportView::SetReportParameters()
{
    const bool closesBills = DbGetConnection().GetProviderKind() == DbKind::Postgres;
    for (const auto& [name, value] : ReportParameters(*m_definition, m_company, m_query, closesBills))
        m_report->SetParameter(name, value);
}

void CReportView::Build(Kind kind)
{
    // The viewer's own events may come back here while a report is built, or while it prints the present one.
    if (!m_definition || m_isBuilding || m_busy > 0)
        return;
    m_isBuilding = true;
    try
    {
        if (kind == Kind::Show && !FileExists(m_definition->path))
            throw VLMCommonException(QString("Не найден файл %1").arg(m_definition->path));

        const WaitCursor wait;
        m_viewer->SetReportSource(nullptr);
        if (m_report)
            m_report->Close();
        m_report.reset();
        m_report = report::CReportObject::OpenReportFile(m_engine, m_definition->path);
        if (kind == Kind::Refresh)
            SetReportParameters();
        {
            DbRecordset rows =
                DbGetConnection().OpenRecordset(ReportStatement(*m_definition, m_query), {}, DbFetch::Stream);
            m_report->SetDataSource(rows);
        }
        if (kind == Kind::Show)
        {
            SetReportParameters();
            m_viewer->SetDisplayGroupTree(m_definition->groupTree != 0);
            m_viewer->SetDisplayToolbar(true);
            m_viewer->SetDisplayBorder(false);
        }
        m_viewer->SetReportSource(m_report.get());
        m_viewer->ViewReport();
    }
    catch (const DbException& error)
    {
        m_viewer->SetReportSource(nullptr);
        ShowError(this, error);
    }
    catch (const VLMCommonException& error)
    {
        m_viewer->SetReportSource(nullptr);
        ShowMessage(this, error.GetMessage());
    }
    catch (const std::exception&)
    {
        m_viewer->SetReportSource(nullptr);
        ShowMessage(this, "Ошибка открытия отчета.");
    }
    m_isBuilding = false;
}

} // namespace velmora::desk
