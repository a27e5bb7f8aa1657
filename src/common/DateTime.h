#pragma once

#include <QString>

#include <chrono>
#include <optional>

class QDate;
class QDateTime;
class QTime;

namespace velmora {

using namespace std::chrono_literals;
using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

/// Wall-clock time without a zone, in whole seconds. A date is its midnight.
using DateTime = std::chrono::local_seconds;

/// A moment of any day. A type of its own, so that it is never stored or shown as a duration.
struct TimeOfDay
{
    seconds sinceMidnight{};

    // clang-tidy 14 takes the 0 that a defaulted <=> compares with for a null pointer.
    auto operator<=>(const TimeOfDay&) const = default; // NOLINT(modernize-use-nullptr)
};

/// 30.12.1899: the date that was never set, and the origin of the day counts in files.
inline constexpr DateTime DayZero = std::chrono::local_days(std::chrono::year(1899) / 12 / 30);

/// The first and the end of the years 1 to 9999, which the programs' dates cover.
inline constexpr DateTime CalendarStart = std::chrono::local_days(std::chrono::year(1) / 1 / 1);
inline constexpr DateTime CalendarEnd = std::chrono::local_days(std::chrono::year(10'000) / 1 / 1);

/// Nothing when the calendar has no such day or the clock no such time.
std::optional<DateTime> MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

struct DateParts
{
    int year, month, day, hour, minute, second;
};
DateParts SplitDateTime(DateTime time);

inline DateTime TruncateToDay(DateTime time)
{
    return std::chrono::floor<days>(time);
}
inline TimeOfDay TimeOfDayOf(DateTime time)
{
    return {time - TruncateToDay(time)};
}
/// 1 for Monday to 7 for Sunday.
int DayOfWeek(DateTime time);
/// The first day of the month, at midnight.
DateTime MonthStart(DateTime time);
/// The Monday of the week; the time of day is kept.
DateTime WeekStart(DateTime time);
/// Keeps the time of day, and the day of the month as far as the new month has it.
DateTime AddMonths(DateTime time, int count);
/// "Январь" for 1 to "Декабрь" for 12.
QString MonthName(int month);

/// Days since `DayZero` with the time as the fraction, rounded to the second. Nothing outside the years 1 to 9999,
/// which `MakeDateTime` makes.
std::optional<DateTime> FromDayCount(double count);
double ToDayCount(DateTime time);

/// For date and time editors. A QDateTime made here is in UTC, which has no skipped hours.
QDate ToQDate(DateTime time);
QTime ToQTime(TimeOfDay time);
QDateTime ToQDateTime(DateTime time);
DateTime FromQDate(QDate date);
TimeOfDay FromQTime(QTime time);

/// "26.12.2026"
QString FormatDate(DateTime time);
/// "09:05:00", and "24:00:00" for the end of a day.
QString FormatTime(TimeOfDay time);
/// "26.12.2026 09:05:00", and the date alone at midnight.
QString FormatDateTime(DateTime time);
/// Reads "26.12.2026" (also "26.12.26", "26/12/2026" and "2026-12-26") with an optional time after it.
std::optional<DateTime> ParseDateTime(QStringView text);
/// Reads "9:05" and "09:05:00".
std::optional<TimeOfDay> ParseTime(QStringView text);

} // namespace velmora
