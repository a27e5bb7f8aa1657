#pragma once

#include "common/DateTime.h"

#include <vector>

namespace velmora {

struct DayLoadProfile;

/// Counts, for each second of the day, the days on which every line was busy in that second.
class FullLoadAccumulator
{
public:
    /// Lines are numbered from 0 without gaps, and the calls of a day come together.
    /// Past midnight a call goes on at the start of its own day.
    void AddCall(std::size_t line, DateTime day, TimeOfDay start, seconds duration);
    /// Ends the last day. Each cell becomes the mean count of its minute's seconds.
    void FillProfile(DayLoadProfile& profile);

private:
    static constexpr std::size_t SecondCount = 24 * 60 * 60;

    /// The seconds from `begin` up to, and without, `end`.
    struct Span
    {
        std::size_t begin;
        std::size_t end;
    };

    void CloseDay();
    void CountFullSeconds();

    DateTime m_day;
    /// When each line was busy on `m_day`.
    std::vector<std::vector<Span>> m_lines;
    std::vector<int> m_fullDays = std::vector<int>(SecondCount);
};

} // namespace velmora
