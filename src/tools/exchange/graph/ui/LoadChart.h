#pragma once

#include <span>

class QPaintDevice;
class QPainter;

// Charts are measured in tenths of a millimetre, on the screen as on paper.
namespace velmora {

struct DayLoadProfile;

/// The band that one chart takes.
inline constexpr int ChartWidth = 2000;
inline constexpr int ChartHeight = 700;

double PixelsPerChartUnit(const QPaintDevice& device);

/// Draws the charts one below the other, from the origin of a painter that is set to its device's pixels.
void DrawCharts(QPainter& painter, std::span<const DayLoadProfile> profiles);

} // namespace velmora
