#include "tools/exchange/graph/FullLoadAccumulator.h"

#include "tools/exchange/graph/DayLoadProfile.h"

#include <algorithm>
#include <numeric>

namespace velmora {

void FullLoadAccumulator::AddCall(std::size_t line, DateTime day, TimeOfDay start, seconds duration)
{
    if (std::exchange(m_day, day) != day)
        CloseDay();
    if (line >= m_lines.size())
    {
        // The new line was free on all the days before.
        m_lines.resize(line + 1);
        std::ranges::fill(m_fullDays, 0);
    }
    if (duration <= 0s)
        return;

    const auto begin = static_cast<std::size_t>(start.sinceMidnight.count());
    const std::size_t end = begin + std::min(static_cast<std::size_t>(duration.count()), SecondCount);
    m_lines[line].push_back({begin, std::min(end, SecondCount)});
    if (end > SecondCount)
        m_lines[line].push_back({0, end - SecondCount});
}

void FullLoadAccumulator::FillProfile(DayLoadProfile& profile)
{
    CloseDay();
    for (auto minute = m_fullDays.begin(); double& cell : profile.cells)
    {
        cell = std::accumulate(minute, minute + 60, 0.0) / 60;
        minute += 60;
    }
}

void FullLoadAccumulator::CloseDay()
{
    if (!m_lines.empty() && std::ranges::none_of(m_lines, &std::vector<Span>::empty))
        CountFullSeconds();
    for (std::vector<Span>& spans : m_lines)
        spans.clear();
}

void FullLoadAccumulator::CountFullSeconds()
{
    // By how much the number of busy lines changes at each second. A line counts once, however its calls overlap.
    std::vector<int> change(SecondCount + 1);
    for (std::vector<Span>& spans : m_lines)
    {
        std::ranges::sort(spans, {}, &Span::begin);
        for (std::size_t busyUntil = 0; const auto [begin, end] : spans)
        {
            ++change[std::max(begin, busyUntil)];
            busyUntil = std::max(end, busyUntil);
            --change[busyUntil];
        }
    }

    int busyLines = 0;
    for (std::size_t second = 0; second < SecondCount; ++second)
    {
        busyLines += change[second];
        m_fullDays[second] += busyLines == std::ssize(m_lines);
    }
}

} // namespace velmora
