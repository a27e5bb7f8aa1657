#include "tools/exchange/graph/ui/LoadChart.h"

#include "common/Format.h"
#include "tools/exchange/graph/DayLoadProfile.h"

#include <QPainter>

#include <algorithm>

namespace velmora {
namespace {

/// Inside a chart's band: the day from left to right, and the load from 0 at the bottom to 100 % at the top.
constexpr QRectF Plot(100, 100, 1728, 500);
constexpr double TickLength = 5;
constexpr double LabelGap = 6;
constexpr int FontSize = 35;

constexpr QColor GridColour(210, 210, 210);
constexpr QColor CurveColour(0, 128, 0);
constexpr QColor AverageColour(0, 0, 255);

double XOf(minutes time)
{
    return Plot.left() + Plot.width() * static_cast<double>(time / 1.0min) / DayLoadProfile::MinuteCount;
}

double YOf(double load)
{
    return Plot.bottom() - Plot.height() * load;
}

/// No thinner than a pixel.
void SetPen(QPainter& painter, QColor colour, double width = 1, Qt::PenStyle style = Qt::SolidLine)
{
    painter.setPen(QPen(colour, std::max(width, 1 / PixelsPerChartUnit(*painter.device())), style));
}

/// The alignment tells which point of the text lies on the anchor.
void DrawLabel(QPainter& painter, QPointF anchor, Qt::Alignment alignment, const QString& text)
{
    SetPen(painter, Qt::black);
    painter.drawText(QRectF(anchor, QSizeF(1, 1)), static_cast<int>(alignment) | Qt::TextDontClip, text);
}

void DrawGrid(QPainter& painter)
{
    for (int percent = 10; percent <= 100; percent += 10)
    {
        const double y = YOf(percent / 100.0);
        SetPen(painter, GridColour);
        painter.drawLine(QLineF(Plot.left() - TickLength, y, Plot.right(), y));
        DrawLabel(painter, {Plot.left() - LabelGap, y}, Qt::AlignRight | Qt::AlignVCenter, QString::number(percent));
    }
    for (int hour = 1; hour <= 24; ++hour)
    {
        const double x = XOf(hours(hour));
        SetPen(painter, GridColour);
        painter.drawLine(QLineF(x, Plot.top(), x, Plot.bottom() + TickLength));
        DrawLabel(painter, {x, Plot.bottom() + LabelGap}, Qt::AlignHCenter | Qt::AlignTop,
                  QString::asprintf("%02d", hour));
    }

    SetPen(painter, Qt::black);
    painter.drawPolyline(QPolygonF({Plot.topLeft(), Plot.bottomLeft(), Plot.bottomRight()}));
}

void DrawChart(QPainter& painter, const DayLoadProfile& profile)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    DrawLabel(painter, Plot.topLeft() + QPointF(LabelGap, -LabelGap), Qt::AlignLeft | Qt::AlignBottom,
              QString("%1. Общее: %2%, рабочее: %3%")
                  .arg(profile.name, FormatDecimal(profile.dayAverage * 100, 2),
                       FormatDecimal(profile.workingAverage * 100, 2)));
    DrawGrid(painter);

    SetPen(painter, AverageColour, 1, Qt::DotLine);
    for (const double average : {profile.dayAverage, profile.workingAverage})
    {
        // One that lies above the band would be taken for a line of the chart before.
        if (const double y = YOf(average); y >= 0)
            painter.drawLine(QLineF(Plot.left(), y, Plot.right(), y));
    }

    QPolygonF curve({Plot.bottomLeft()});
    for (minutes time{}; const double load : profile.cells)
        curve.append({XOf(time++), YOf(std::min(load, 1.0))});
    painter.setRenderHint(QPainter::Antialiasing);
    SetPen(painter, CurveColour, 2);
    painter.drawPolyline(curve);
}

} // namespace

double PixelsPerChartUnit(const QPaintDevice& device)
{
    constexpr double UnitsPerInch = 254;
    return device.logicalDpiY() / UnitsPerInch;
}

void DrawCharts(QPainter& painter, std::span<const DayLoadProfile> profiles)
{
    QFont font("Arial");
    font.setPixelSize(FontSize);
    const double scale = PixelsPerChartUnit(*painter.device());

    painter.save();
    painter.setFont(font);
    painter.scale(scale, scale);
    for (const DayLoadProfile& profile : profiles)
    {
        DrawChart(painter, profile);
        painter.translate(0, ChartHeight);
    }
    painter.restore();
}

} // namespace velmora
