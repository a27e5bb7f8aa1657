#include "platform/report/ui/PageView.h"

#include "platform/report/ReportObject.h"

#include <QPaintEvent>
#include <QPainter>

namespace velmora::report {

namespace {

constexpr int Gap = 12;

} // namespace

PageView::PageView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("pages");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::SetReport(CReportObject* report)
{
    m_report = report;
    m_pageCount = report ? report->PageCount() : 0;
    UpdateSize();
    update();
}

void PageView::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    UpdateSize();
    update();
}

QSizeF PageView::PaperPixels() const
{
    if (!m_report)
        return {};
    const QSizeF paper = m_report->PaperSize();
    return {paper.width() * logicalDpiX() / ReportPages::UnitsPerInch,
            paper.height() * logicalDpiY() / ReportPages::UnitsPerInch};
}

QSize PageView::PageSize() const
{
    return (PaperPixels() * m_zoom).toSize();
}

void PageView::UpdateSize()
{
    const QSize page = PageSize();
    setFixedSize(page.width() + 2 * Gap, m_pageCount * (page.height() + Gap) + Gap);
}

int PageView::PageTop(int page) const
{
    return Gap + page * (PageSize().height() + Gap);
}

int PageView::PositionOf(int page, double y) const
{
    return PageTop(page) + qRound(y * m_zoom * logicalDpiY() / ReportPages::UnitsPerInch);
}

int PageView::PageAt(int y) const
{
    const int height = PageSize().height() + Gap;
    return height > 0 ? std::clamp((y - Gap / 2) / height, 0, std::max(m_pageCount - 1, 0)) : 0;
}

void PageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (!m_report)
        return;

    const QSize size = PageSize();
    const int first = PageAt(event->rect().top());
    const int last = PageAt(event->rect().bottom());
    for (int page = first; page <= last && page < m_pageCount; ++page)
    {
        const QRect paper(Gap, PageTop(page), size.width(), size.height());
        if (!paper.intersects(event->rect()))
            continue;
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(paper, Qt::white);
        painter.save();
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        painter.scale(m_zoom * logicalDpiX() / ReportPages::UnitsPerInch,
                      m_zoom * logicalDpiY() / ReportPages::UnitsPerInch);
        m_report->PaintPage(painter, page);
        painter.restore();
    }
}

} // namespace velmora::report
