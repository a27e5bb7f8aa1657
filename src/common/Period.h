#pragma once

#include "common/DateTime.h"

namespace velmora {

/// The rows of the table `period`.
enum class PeriodId
{
    None = 0,
    Today = 10,
    Yesterday = 20,
    DayBeforeYesterday = 30,
    ThisWeek = 40,
    LastWeek = 50,
    ThisMonth = 60,
    LastMonth = 70,
    /// The user's own dates and times.
    Custom = 1000,
};

/// Whole days: from the midnight `start` up to, and without, the midnight `end`.
struct DayRange
{
    DateTime start;
    DateTime end;

    bool operator==(const DayRange&) const = default;
};

/// The days that a relative period means at the moment `now`; nothing for any other id. Weeks start on Monday.
std::optional<DayRange> RelativePeriod(PeriodId period, DateTime now);

/// A period as the user enters it. Each limit may be left out.
struct CPeriodRange
{
    /// Whether the times belong to the first and the last day, or make a window within every day.
    bool linked = false;
    std::optional<DateTime> firstDay;
    std::optional<DateTime> lastDay;
    std::optional<TimeOfDay> timeFrom;
    std::optional<TimeOfDay> timeTo;

    bool operator==(const CPeriodRange&) const = default;
};

} // namespace velmora
