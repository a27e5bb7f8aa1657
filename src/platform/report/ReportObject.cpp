#include "platform/report/ReportObject.h"

#include "common/Exception.h"

#include <QDateTime>

namespace velmora::report {

QString CReportEngine::PrintedTime() const
{
    return m_printed.isEmpty() ? QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm") : m_printed;
}

std::unique_ptr<CReportObject> CReportObject::OpenReportFile(CReportEngine& engine, const QString& path)
{
    return std::unique_ptr<CReportObject>(new CReportObject(engine, LoadLayout(path)));
}

CReportObject::CReportObject(CReportEngine& engine, ReportLayout layout)
    : m_engine(engine)
    , m_layout(std::move(layout))
{}

CReportObject::~CReportObject() = default;

void CReportObject::SetDataSource(DbRecordset& rows)
{
    m_pages.reset();
    m_data.reset();
    m_data = std::make_shared<const ReportData>(m_layout, rows);
}

void CReportObject::SetParameter(const QString& name, const QString& value)
{
    const auto found = m_parameters.constFind(name);
    if (found != m_parameters.constEnd() && *found == value)
        return;
    m_parameters.insert(name, value);
    m_pages.reset();
}

void CReportObject::Close()
{
    m_pages.reset();
    m_data.reset();
}

ReportPages& CReportObject::Pages()
{
    if (!m_data)
        m_data = std::make_shared<const ReportData>();
    if (!m_pages)
        m_pages = std::make_unique<ReportPages>(m_layout, *m_data, m_parameters, m_engine.PrintedTime());
    return *m_pages;
}

int CReportObject::PageCount()
{
    return m_data ? Pages().PageCount() : 0;
}

std::vector<GroupMark> CReportObject::Groups()
{
    return m_data ? Pages().Groups() : std::vector<GroupMark>{};
}

QSizeF CReportObject::PaperSize()
{
    return Pages().PaperSize();
}

QPageLayout CReportObject::PageLayout() const
{
    return PageLayoutOf(m_layout);
}

void CReportObject::PaintPage(QPainter& painter, int page)
{
    Pages().PaintPage(painter, page);
}

void CReportObject::Print(QPagedPaintDevice& device, int first, int last)
{
    PrintPages(Pages(), m_layout, device, first, last);
}

void CReportObject::ExportPdf(const QString& path)
{
    WritePdfPages(Pages(), m_layout, path, 1, PageCount());
}

ReportPrintout CReportObject::Printout()
{
    const ReportPages& pages = Pages();
    return {m_layout, m_data, m_parameters, pages};
}

} // namespace velmora::report
