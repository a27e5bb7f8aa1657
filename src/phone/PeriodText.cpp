#include "phone/PeriodText.h"

#include <QStringList>

namespace velmora::phone {
namespace {

constexpr const char* NoLimit = "...";
constexpr const char* Dash = " - ";

QString DayText(std::optional<DateTime> day)
{
    return day ? FormatDate(*day) : NoLimit;
}

QString TimeText(std::optional<TimeOfDay> time)
{
    return time ? FormatTime(*time) : NoLimit;
}

QString MomentText(std::optional<DateTime> day, std::optional<TimeOfDay> time)
{
    return day && time ? DayText(day) + ' ' + TimeText(time) : DayText(day);
}

/// False for a text that is neither a value nor `NoLimit`.
template <typename T>
bool ReadLimit(const QString& text, std::optional<T> (&parse)(QStringView), std::optional<T>& limit)
{
    limit = parse(text.trimmed());
    return limit || text.trimmed() == NoLimit;
}

template <typename T>
bool ReadSpan(const QString& text, std::optional<T> (&parse)(QStringView), std::optional<T>& from, std::optional<T>& to)
{
    const QStringList ends = text.split(Dash);
    return ends.size() == 2 && ReadLimit(ends[0], parse, from) && ReadLimit(ends[1], parse, to);
}

/// Leaves the day of the moment, and gives its time unless that is midnight.
std::optional<TimeOfDay> CutOffTime(std::optional<DateTime>& moment)
{
    if (!moment || *moment == TruncateToDay(*moment))
        return std::nullopt;
    return TimeOfDayOf(*std::exchange(moment, TruncateToDay(*moment)));
}

} // namespace

QString FormatPeriod(const CPeriodRange& period)
{
    if (period.linked)
        return MomentText(period.firstDay, period.timeFrom) + Dash + MomentText(period.lastDay, period.timeTo);
    return DayText(period.firstDay) + Dash + DayText(period.lastDay) + ", " + TimeText(period.timeFrom) + Dash +
           TimeText(period.timeTo);
}

std::optional<CPeriodRange> ParsePeriod(const QString& text)
{
    CPeriodRange period{.linked = !text.contains(',')};
    if (!ReadSpan(text.section(',', 0, 0), ParseDateTime, period.firstDay, period.lastDay))
        return std::nullopt;
    period.timeFrom = CutOffTime(period.firstDay);
    period.timeTo = CutOffTime(period.lastDay);

    if (!period.linked && !ReadSpan(text.section(',', 1), ParseTime, period.timeFrom, period.timeTo))
        return std::nullopt;
    return period;
}

} // namespace velmora::phone
