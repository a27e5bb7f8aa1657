#include "platform/report/ReportObject.h"

#include "common/Exception.h"

#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>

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
    m_data = std::make_unique<ReportData>(m_layout, rows);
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
        m_data = std::make_unique<ReportData>();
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
    return QPageLayout(QPageSize(m_layout.pageSize), m_layout.orientation, {});
}

void CReportObject::PaintPage(QPainter& painter, int page)
{
    Pages().PaintPage(painter, page);
}

void CReportObject::Print(QPagedPaintDevice& device, int first, int last)
{
    const int count = PageCount();
    first = std::clamp(first, 1, std::max(count, 1));
    last = std::clamp(last, first, std::max(count, 1));
    const auto require = [&](bool succeeded) {
        if (!succeeded)
            throw VLMCommonException(QString("Не удалось напечатать отчет %1.").arg(m_layout.name));
    };

    require(device.setPageLayout(PageLayout()));
    QPainter painter;
    require(painter.begin(&device));
    painter.scale(device.logicalDpiX() / ReportPages::UnitsPerInch, device.logicalDpiY() / ReportPages::UnitsPerInch);
    for (int page = first; page <= last && page <= count; ++page)
    {
        require(page == first || device.newPage());
        PaintPage(painter, page - 1);
    }
    require(painter.end());
}

void CReportObject::ExportPdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(m_layout.name);
    writer.setCreator("Вельмора");
    writer.setResolution(600);
    Print(writer);
}

} // namespace velmora::report
