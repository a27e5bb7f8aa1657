#include "platform/report/ReportPrintout.h"

#include "common/Exception.h"
#include "platform/report/ReportPages.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace velmora::report {

QPageLayout PageLayoutOf(const ReportLayout& layout)
{
    return QPageLayout(QPageSize(layout.pageSize), layout.orientation, {});
}

void PrintPages(const ReportPages& pages, const ReportLayout& layout, QPagedPaintDevice& device, int first, int last,
                const PageProgress& progress)
{
    const int count = pages.PageCount();
    first = std::clamp(first, 1, std::max(count, 1));
    last = std::clamp(last, first, std::max(count, 1));
    const auto require = [&](bool succeeded) {
        if (!succeeded)
            throw VLMCommonException(QString("Не удалось напечатать отчет %1.").arg(layout.name));
    };

    require(device.setPageLayout(PageLayoutOf(layout)));
    QPainter painter;
    require(painter.begin(&device));
    painter.scale(device.logicalDpiX() / ReportPages::UnitsPerInch, device.logicalDpiY() / ReportPages::UnitsPerInch);
    for (int page = first; page <= last && page <= count; ++page)
    {
        if (progress)
            progress(page - first, last - first + 1);
        require(page == first || device.newPage());
        pages.PaintPage(painter, page - 1);
    }
    require(painter.end());
}

void WritePdfPages(const ReportPages& pages, const ReportLayout& layout, const QString& path, int first, int last,
                   const PageProgress& progress)
{
    const auto require = [&](bool succeeded) {
        if (!succeeded)
            throw VLMCommonException(QString("Ошибка записи в файл '%1'").arg(path));
    };
    // Until the commit the pages go to a file beside it, which is removed unless they all get there.
    QSaveFile file(path);
    require(file.open(QIODevice::WriteOnly));
    {
        QPdfWriter writer(&file);
        writer.setTitle(layout.name);
        writer.setCreator("Вельмора");
        writer.setResolution(600);
        PrintPages(pages, layout, writer, first, last, progress);
    }
    require(file.commit());
}

struct ReportPrintout::Contents
{
    ReportLayout layout;
    std::shared_ptr<const ReportData> data;
    QHash<QString, QString> parameters;
};

ReportPrintout::ReportPrintout(ReportLayout layout, std::shared_ptr<const ReportData> data,
                               QHash<QString, QString> parameters, const ReportPages& laidOut)
    : m_contents(new Contents{std::move(layout), std::move(data), std::move(parameters)})
    , m_pages(std::make_unique<ReportPages>(laidOut, m_contents->layout, *m_contents->data, m_contents->parameters))
{}

ReportPrintout::ReportPrintout(ReportPrintout&&) noexcept = default;
ReportPrintout& ReportPrintout::operator=(ReportPrintout&&) noexcept = default;
ReportPrintout::~ReportPrintout() = default;

int ReportPrintout::PageCount() const
{
    return m_pages->PageCount();
}

void ReportPrintout::Print(QPagedPaintDevice& device, int first, int last, const PageProgress& progress) const
{
    PrintPages(*m_pages, m_contents->layout, device, first, last, progress);
}

void ReportPrintout::WritePdf(const QString& path, int first, int last, const PageProgress& progress) const
{
    WritePdfPages(*m_pages, m_contents->layout, path, first, last, progress);
}

} // namespace velmora::report
