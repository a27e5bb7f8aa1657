#include "tools/exchange/graph/DayLoadProfile.h"

#include <algorithm>
#include <numeric>

namespace velmora {
namespace {

std::size_t MinuteOf(TimeOfDay time)
{
    return static_cast<std::size_t>(time.sinceMidnight / 1min);
}

} // namespace

void DayLoadProfile::AddCall(TimeOfDay start, seconds duration)
{
    for (std::size_t minute = MinuteOf(start); duration > 0s; duration -= 1min, ++minute)
        cells[minute % MinuteCount] += std::min(duration, 60s) / 60.0s;
}

void DayLoadProfile::Add(const DayLoadProfile& other)
{
    std::ranges::transform(cells, other.cells, cells.begin(), std::plus());
}

void DayLoadProfile::Multiply(const DayLoadProfile& other)
{
    std::ranges::transform(cells, other.cells, cells.begin(), std::multiplies());
}

void DayLoadProfile::DivideBy(std::size_t count)
{
    for (double& cell : cells)
        cell /= static_cast<double>(count);
}

void DayLoadProfile::ComputeAverages(WorkingTime workingTime)
{
    dayAverage = std::accumulate(cells.begin(), cells.end(), 0.0) / MinuteCount;

    const std::size_t first = MinuteOf(workingTime.start);
    const std::size_t count = (MinuteOf(workingTime.end) + MinuteCount - first) % MinuteCount;
    double sum = 0;
    for (std::size_t minute = first; minute < first + count; ++minute)
        sum += cells[minute % MinuteCount];
    workingAverage = count > 0 ? sum / static_cast<double>(count) : 0;
}

} // namespace velmora
