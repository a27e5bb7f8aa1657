#include "desk/query/PeriodConditions.h"

#include "common/Clock.h"
#include "common/db/DbHelper.h"
#include "common/db/SqlDialect.h"
#include "common/db/SqlText.h"
#include "desk/query/WhereClause.h"

#include <algorithm>

namespace velmora::desk {

namespace {

/// One end of a range; `value` is NULL for an open end, and for an end after the calendar, which is shown but limits
/// nothing.
struct Limit
{
    DbValue value;
    QString shown;
};

struct RangeWording
{
    const char* both;
    const char* fromOnly;
    const char* toOnly;
};

// The "c" of the last two is the Latin letter.
constexpr RangeWording DaysWording{"Период: %1 - %2", "Период: с %1", "Период: по %1"};
constexpr RangeWording MomentsWording{"Дата: %1 - %2", "Дата: c %1", "Дата: по %1"};
constexpr RangeWording TimesWording{"Время: %1 - %2", "Время: c %1", "Время: по %1"};

Limit LimitOf(DateTime moment, days shownEarlier = {})
{
    if (moment == DayZero)
        return {};
    const QString shown = FormatDateTime(moment - shownEarlier);
    return moment < CalendarEnd ? Limit{moment, shown} : Limit{{}, shown};
}

Limit LimitOf(TimeOfDay time)
{
    return time == TimeOfDay{} ? Limit{} : Limit{time, FormatTime(time)};
}

void AddRange(WhereClause& where, const QString& column, const Limit& from, const Limit& to,
              const RangeWording& wording)
{
    QStringList conditions;
    if (!from.value.IsNull())
        conditions << column + " >= " + SqlLiteral(from.value);
    if (!to.value.IsNull())
        conditions << column + " < " + SqlLiteral(to.value);
    // Every date is before an end after the calendar.
    if (conditions.isEmpty())
        conditions << column + " IS NOT NULL";
    const QString condition = conditions.join(" AND ");

    if (!from.shown.isEmpty() && !to.shown.isEmpty())
        where.AddCondition(condition, QString(wording.both).arg(from.shown, to.shown));
    else if (!from.shown.isEmpty())
        where.AddCondition(condition, QString(wording.fromOnly).arg(from.shown));
    else if (!to.shown.isEmpty())
        where.AddCondition(condition, QString(wording.toOnly).arg(to.shown));
}

void AddDays(WhereClause& where, const QString& column, const DayRange& range)
{
    AddRange(where, column, LimitOf(range.start), LimitOf(range.end, days(1)), DaysWording);
}

void AddMonthOfAnyYear(WhereClause& where, const QString& column, const PeriodCriteria& period)
{
    // The month list is a table that may hold other rows than the twelve months; like a year, they select no days.
    if (period.year >= 1 || period.month < 1 || period.month > 12)
        return;
    const QString month = SqlDialect::Of(DbGetProviderKind()).Part(DatePart::Month, column);
    where.AddCondition(month + " = " + SqlLiteral(period.month),
                       QString("Период: %1 (все года)").arg(MonthName(period.month)));
}

std::optional<DayRange> CalendarRange(int year, int month)
{
    const auto start = year >= 1 ? MakeDateTime(year, month != 0 ? month : 1, 1) : std::nullopt;
    if (!start)
        return std::nullopt;
    return DayRange{*start, AddMonths(*start, month != 0 ? 1 : 12)};
}

/// The days that all parts of the period share; an open end is `DayZero`.
DayRange CommonDays(const PeriodCriteria& period)
{
    DayRange common{TruncateToDay(period.dateFrom), TruncateToDay(period.dateTo)};
    for (const auto& range : {RelativePeriod(period.id, Clock::Now()), CalendarRange(period.year, period.month)})
    {
        if (!range)
            continue;
        common.start = common.start == DayZero ? range->start : std::max(common.start, range->start);
        common.end = common.end == DayZero ? range->end : std::min(common.end, range->end);
    }
    return common;
}

} // namespace

void BuildPeriodCondition(WhereClause& where, const PeriodCriteria& period, const QString& table)
{
    AddMonthOfAnyYear(where, table + ".[CallDate]", period);

    const DayRange range = CommonDays(period);
    if (period.linked)
    {
        AddRange(where, table + ".[CallDateTime]", LimitOf(range.start + period.timeFrom.sinceMidnight),
                 LimitOf(range.end + period.timeTo.sinceMidnight), MomentsWording);
    }
    else
    {
        AddDays(where, table + ".[CallDate]", range);
        AddRange(where, table + ".[CallTime]", LimitOf(period.timeFrom), LimitOf(period.timeTo), TimesWording);
    }
}

void BuildDayCondition(WhereClause& where, const PeriodCriteria& period, const QString& column)
{
    AddMonthOfAnyYear(where, column, period);

    DayRange range = CommonDays(period);
    if (period.linked && range.end != DayZero && period.timeTo != TimeOfDay{})
        range.end += days(1);
    AddDays(where, column, range);
}

} // namespace velmora::desk
