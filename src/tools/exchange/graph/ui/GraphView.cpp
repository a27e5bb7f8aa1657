#include "tools/exchange/graph/ui/GraphView.h"

#include "tools/exchange/graph/ui/LoadChart.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace velmora {
namespace {

void SetExtent(QScrollBar& bar, double whole, int visible)
{
    constexpr int PixelsPerStep = 20;
    bar.setRange(0, std::max(qRound(whole) - visible, 0));
    bar.setPageStep(visible);
    bar.setSingleStep(PixelsPerStep);
}

} // namespace

GraphView::GraphView(QWidget* parent)
    : QAbstractScrollArea(parent)
{}

void GraphView::SetData(std::vector<DayLoadProfile> profiles)
{
    m_profiles = std::move(profiles);
    UpdateScrollBars();
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void GraphView::paintEvent(QPaintEvent*)
{
    const int top = verticalScrollBar()->value();
    const double chartHeight = ChartSize().height();
    const auto chartAt = [&](double y) {
        return std::min(static_cast<std::size_t>(y / chartHeight), m_profiles.size());
    };
    const std::size_t first = chartAt(top);
    const std::size_t end = chartAt(top + viewport()->height() + chartHeight);

    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.translate(-horizontalScrollBar()->value(), static_cast<double>(first) * chartHeight - top);
    DrawCharts(painter, Profiles().subspan(first, end - first));
}

void GraphView::resizeEvent(QResizeEvent*)
{
    UpdateScrollBars();
}

QSizeF GraphView::ChartSize() const
{
    return QSizeF(ChartWidth, ChartHeight) * PixelsPerChartUnit(*viewport());
}

void GraphView::UpdateScrollBars()
{
    const QSizeF chart = ChartSize();
    SetExtent(*horizontalScrollBar(), chart.width(), viewport()->width());
    SetExtent(*verticalScrollBar(), chart.height() * static_cast<double>(m_profiles.size()), viewport()->height());
}

} // namespace velmora
