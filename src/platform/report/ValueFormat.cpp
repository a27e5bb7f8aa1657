#include "platform/report/ValueFormat.h"

#include "common/Format.h"

#include <QLocale>

#include <cmath>

namespace velmora::report {

namespace {

const QLocale& Russian()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

bool IsWhole(double value)
{
    return std::abs(value - std::round(value)) < 1e-9;
}

QString PlainNumber(double value)
{
    return IsWhole(value) ? Russian().toString(static_cast<qint64>(std::llround(value)))
                          : Russian().toString(RoundDecimal(value, 2), 'f', 2);
}

std::optional<DateTime> ToDateTime(const DbValue& value)
{
    if (const auto* time = value.As<DateTime>())
        return *time;
    if (const auto* text = value.As<QString>())
        return ParseDateTime(*text);
    return std::nullopt;
}

QString AsText(const DbValue& value)
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, qint64>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, double>)
                return PlainNumber(v);
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, DateTime>)
                return FormatDateTime(v);
            else
                return FormatTime(v);
        },
        value.Get());
}

} // namespace

std::optional<double> ToNumber(const DbValue& value)
{
    if (const auto* number = value.As<qint64>())
        return static_cast<double>(*number);
    if (const auto* number = value.As<double>())
        return *number;
    if (const auto* text = value.As<QString>())
    {
        bool ok = false;
        const double number = text->toDouble(&ok);
        return ok ? std::optional(number) : std::nullopt;
    }
    return std::nullopt;
}

QString FormatNumber(double value, Format format)
{
    switch (format)
    {
    case Format::Integer:
        return Russian().toString(static_cast<qint64>(std::llround(value)));
    case Format::Money:
        return Russian().toString(RoundDecimal(value, 2), 'f', 2);
    case Format::Duration:
        return FormatDuration(seconds(std::llround(value)), ShowHours::Always);
    default:
        return PlainNumber(value);
    }
}

const QString& AgreeingNoun(double value, Format format, const NounForms& noun)
{
    const double shown = format == Format::Integer ? static_cast<double>(std::llround(value)) : value;
    if (format == Format::Money || !IsWhole(shown))
        return noun.few;
    const qint64 whole = std::abs(std::llround(shown));
    const qint64 lastTwo = whole % 100;
    const qint64 last = whole % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return noun.many;
    if (last == 1)
        return noun.one;
    return last >= 2 && last <= 4 ? noun.few : noun.many;
}

QString FormatCount(double value, Format format, const NounForms& noun)
{
    return FormatNumber(value, format) + ' ' + AgreeingNoun(value, format, noun);
}

QString FormatValue(const DbValue& value, Format format)
{
    if (value.IsNull())
        return {};

    switch (format)
    {
    case Format::Text:
        break;
    case Format::Integer:
    case Format::Money:
    case Format::Duration:
        if (const std::optional<double> number = ToNumber(value))
            return FormatNumber(*number, format);
        break;
    case Format::Date:
        if (const std::optional<DateTime> time = ToDateTime(value))
            return FormatDate(*time);
        break;
    case Format::Time:
        if (const auto* time = value.As<TimeOfDay>())
            return FormatTime(*time);
        if (const auto* text = value.As<QString>(); text && ParseTime(*text))
            return FormatTime(*ParseTime(*text));
        if (const std::optional<DateTime> time = ToDateTime(value))
            return FormatTime(TimeOfDayOf(*time));
        break;
    case Format::DateTime:
        if (const std::optional<DateTime> time = ToDateTime(value))
            return FormatDateTime(*time);
        break;
    case Format::Month:
        if (const std::optional<DateTime> time = ToDateTime(value))
        {
            const DateParts parts = SplitDateTime(*time);
            return MonthName(parts.month) + " " + QString::number(parts.year);
        }
        break;
    }
    return AsText(value);
}

} // namespace velmora::report
