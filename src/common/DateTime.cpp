#include "common/DateTime.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora {

namespace {

namespace chrono = std::chrono;

constexpr qint64 JulianDayOf1970 = 2'440'588;
constexpr double SecondsPerDay = 86'400;

chrono::year_month_day CalendarDay(DateTime time)
{
    return chrono::year_month_day(chrono::floor<days>(time));
}

int FullYear(QStringView digits)
{
    constexpr int FirstYearOfLastCentury = 30;
    const int year = digits.toInt();
    if (digits.size() > 2)
        return year;
    return year + (year < FirstYearOfLastCentury ? 2000 : 1900);
}

} // namespace

std::optional<DateTime> MakeDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !within(hour, 0, 23) ||
        !within(minute, 0, 59) || !within(second, 0, 59))
        return std::nullopt;

    const auto date = chrono::year(year) / month / day;
    if (!date.ok())
        return std::nullopt;
    return chrono::local_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

DateParts SplitDateTime(DateTime time)
{
    const auto date = CalendarDay(time);
    const auto second = static_cast<int>(TimeOfDayOf(time).sinceMidnight.count());
    return {.year = static_cast<int>(date.year()),
            .month = static_cast<int>(static_cast<unsigned>(date.month())),
            .day = static_cast<int>(static_cast<unsigned>(date.day())),
            .hour = second / 3600,
            .minute = second / 60 % 60,
            .second = second % 60};
}

int DayOfWeek(DateTime time)
{
    return static_cast<int>(chrono::weekday(chrono::floor<days>(time)).iso_encoding());
}

DateTime MonthStart(DateTime time)
{
    const auto date = CalendarDay(time);
    return chrono::local_days(date.year() / date.month() / 1);
}

DateTime WeekStart(DateTime time)
{
    return time - days(DayOfWeek(time) - 1);
}

DateTime AddMonths(DateTime time, int count)
{
    return FromQDate(ToQDate(time).addMonths(count)) + TimeOfDayOf(time).sinceMidnight;
}

QString MonthName(int month)
{
    static constexpr std::array Names{"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                      "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    return Names.at(month - 1);
}

std::optional<DateTime> FromDayCount(double count)
{
    const double second = std::round(count * SecondsPerDay);
    // Also false for NaN.
    if (!(second >= static_cast<double>((CalendarStart - DayZero).count()) &&
          second < static_cast<double>((CalendarEnd - DayZero).count())))
        return std::nullopt;
    return DayZero + seconds(static_cast<seconds::rep>(second));
}

double ToDayCount(DateTime time)
{
    return static_cast<double>((time - DayZero).count()) / SecondsPerDay;
}

QDate ToQDate(DateTime time)
{
    return QDate::fromJulianDay(JulianDayOf1970 + chrono::floor<days>(time).time_since_epoch().count());
}

QTime ToQTime(TimeOfDay time)
{
    return QTime(0, 0).addSecs(static_cast<int>(time.sinceMidnight.count()));
}

QDateTime ToQDateTime(DateTime time)
{
    return {ToQDate(time), ToQTime(TimeOfDayOf(time)), Qt::UTC};
}

DateTime FromQDate(QDate date)
{
    return date.isValid() ? DateTime(days(date.toJulianDay() - JulianDayOf1970)) : DayZero;
}

TimeOfDay FromQTime(QTime time)
{
    return {chrono::floor<seconds>(milliseconds(time.msecsSinceStartOfDay()))};
}

QString FormatDate(DateTime time)
{
    const DateParts parts = SplitDateTime(time);
    return QString::asprintf("%02d.%02d.%04d", parts.day, parts.month, parts.year);
}

QString FormatTime(TimeOfDay time)
{
    // The end of a day, which PostgreSQL keeps, is 24:00:00.
    const auto second = static_cast<int>(time.sinceMidnight.count());
    return QString::asprintf("%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
}

QString FormatDateTime(DateTime time)
{
    if (time == TruncateToDay(time))
        return FormatDate(time);
    return FormatDate(time) + ' ' + FormatTime(TimeOfDayOf(time));
}

std::optional<DateTime> ParseDateTime(QStringView text)
{
    thread_local const QRegularExpression Form(
        R"(^(?:(\d{1,2})[./-](\d{1,2})[./-](\d{4}|\d{2})|(\d{4})-(\d{1,2})-(\d{1,2}))(?:[\sT]\s*(.+))?$)");
    const auto match = Form.match(text.trimmed().toString());
    if (!match.hasMatch())
        return std::nullopt;

    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const auto date = match.hasCaptured(1) ? MakeDateTime(FullYear(match.capturedView(3)), number(2), number(1))
                                           : MakeDateTime(number(4), number(5), number(6));
    const auto time = match.hasCaptured(7) ? ParseTime(match.capturedView(7)) : TimeOfDay{};
    if (!date || !time)
        return std::nullopt;
    return *date + time->sinceMidnight;
}

std::optional<TimeOfDay> ParseTime(QStringView text)
{
    thread_local const QRegularExpression Form(R"(^([01]?\d|2[0-3]):([0-5]?\d)(?::([0-5]?\d))?$)");
    const auto match = Form.match(text.trimmed().toString());
    if (!match.hasMatch())
        return std::nullopt;

    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    return TimeOfDay{hours(number(1)) + minutes(number(2)) + seconds(number(3))};
}

} // namespace velmora
