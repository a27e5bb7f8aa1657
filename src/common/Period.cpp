#include "common/Period.h"

namespace velmora {

std::optional<DayRange> RelativePeriod(PeriodId period, DateTime now)
{
    const DateTime today = TruncateToDay(now);
    const DateTime monday = WeekStart(today);
    const DateTime firstOfMonth = MonthStart(today);

    switch (period)
    {
    case PeriodId::Today:
        return DayRange{today, today + days(1)};
    case PeriodId::Yesterday:
        return DayRange{today - days(1), today};
    case PeriodId::DayBeforeYesterday:
        return DayRange{today - days(2), today - days(1)};
    case PeriodId::ThisWeek:
        return DayRange{monday, monday + days(7)};
    case PeriodId::LastWeek:
        return DayRange{monday - days(7), monday};
    case PeriodId::ThisMonth:
        return DayRange{firstOfMonth, AddMonths(firstOfMonth, 1)};
    case PeriodId::LastMonth:
        return DayRange{AddMonths(firstOfMonth, -1), firstOfMonth};
    default:
        return std::nullopt;
    }
}

} // namespace velmora
