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

QString WholeText(double value)
{
    const std::optional<qint64> whole = RoundToWhole(value);
    return whole ? Russian().toString(*whole) : QString();
}

QString MoneyText(double value)
{
    const double rounded = RoundDecimal(value, 2);
    return std::isfinite(rounded) ? Russian().toString(rounded, 'f', 2) : QString();
}

QString PlainNumber(double value)
{
    return IsWhole(value) ? WholeText(value) : MoneyText(value);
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
        return WholeText(value);
    case Format::Money:
        return MoneyText(value);
    case Format::Duration:
        if (const std::optional<qint64> whole = RoundToWhole(value))
            return FormatDuration(seconds(*whole), ShowHours::Always);
        return {};
    default:
        return PlainNumber(value);
    }
}

const QString& AgreeingNoun(double value, Format format, const NounForms& noun)
{
    static const QString none;
    if (FormatNumber(value, format).isEmpty())
        return none;
    const std::optional<qint64> whole = RoundToWhole(value);
    if (format == Format::Money || !whole || (format != Format::Integer && !IsWhole(value)))
        return noun.few;
    const qint64 lastTwo = std::abs(*whole % 100);
    const qint64 last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return noun.many;
    if (last == 1)
        return noun.one;
    return last >= 2 && last <= 4 ? noun.few : noun.many;
}

QString FormatCount(double value, Format format, const NounForms& noun)
{
    const QString number = FormatNumber(value, format);
    return number.isEmpty() ? number : number + ' ' + AgreeingNoun(value, format, noun);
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
    case Format::MonthInText:
        if (const std::optional<DateTime> time = ToDateTime(value))
        {
            const DateParts parts = SplitDateTime(*time);
            const QString year = QString::number(parts.year);
            if (format == Format::Month)
                return MonthName(parts.month) + ' ' + year;
            return MonthName(parts.month).toLower() + ' ' + year + " г.";
        }
        break;
    }
    return AsText(value);
}

} // namespace velmora::report
