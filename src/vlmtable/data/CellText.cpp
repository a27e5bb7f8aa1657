#include "vlmtable/data/CellText.h"

#include "common/Exception.h"
#include "common/Format.h"
#include "vlmtable/data/GridField.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace velmora::grid {
namespace {

constexpr int ShownDigits = 13;

QString FormatReal(double value, char format, int precision)
{
    return QString::number(value, format, precision).replace('.', ',');
}

/// Nothing when the field's name asks for no special form, or the value is no number, or none that a clock shows.
std::optional<QString> FormatByMeaning(FieldMeaning meaning, const DbValue& value)
{
    if (!value.As<qint64>() && !value.As<double>())
        return std::nullopt;
    const double number = *AsNumber(value);
    switch (meaning)
    {
    case FieldMeaning::Duration:
        if (const std::optional<qint64> whole = RoundToWhole(number))
            return FormatDuration(seconds(*whole), ShowHours::Always);
        return std::nullopt;
    case FieldMeaning::Ring:
        if (const std::optional<qint64> whole = RoundToWhole(number))
            return FormatMinSec(seconds(*whole));
        return std::nullopt;
    case FieldMeaning::Cost:
        return FormatCost(number);
    default:
        return std::nullopt;
    }
}

std::optional<QString> FormatCustomDate(const QString& format, const DbValue& value)
{
    if (format.isEmpty())
        return std::nullopt;
    if (const auto* moment = value.As<DateTime>())
        return QLocale().toString(ToQDateTime(*moment), format);
    if (const auto* time = value.As<TimeOfDay>())
        return QLocale().toString(ToQTime(*time), format);
    return std::nullopt;
}

std::optional<DbValue> ParseInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<DbValue>(value) : std::nullopt;
}

std::optional<DbValue> ParseReal(QString text)
{
    // Spreadsheets separate the thousands with blanks.
    text.removeIf([](QChar character) { return character.isSpace(); });
    bool ok = false;
    const double value = text.replace(',', '.').toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<DbValue>(value) : std::nullopt;
}

template <typename T>
std::optional<DbValue> ValueIfRead(const std::optional<T>& read)
{
    return read ? std::optional<DbValue>(*read) : std::nullopt;
}

/// "25:01:30", or "1:30" for an hour and a half.
std::optional<seconds> ParseDuration(const QString& text)
{
    static const QRegularExpression form(R"(^([0-9]{1,5}):([0-5]?[0-9])(?::([0-5]?[0-9]))?$)");
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return hours(match.captured(1).toInt()) + minutes(match.captured(2).toInt()) + seconds(match.captured(3).toInt());
}

/// "62:05", or plain seconds.
std::optional<seconds> ParseRing(const QString& text)
{
    static const QRegularExpression form(R"(^(?:([0-9]{1,7}):([0-5]?[0-9])|([0-9]{1,9}))$)");
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return minutes(match.captured(1).toInt()) + seconds(match.captured(2).toInt() + match.captured(3).toInt());
}

QString ExpectedForm(DbType type)
{
    switch (type)
    {
    case DbType::Integer:
        return "целое число";
    case DbType::Date:
        return "дату в виде ДД.ММ.ГГГГ";
    case DbType::Time:
        return "время в виде ЧЧ:ММ:СС";
    case DbType::DateTime:
        return "дату и время в виде ДД.ММ.ГГГГ ЧЧ:ММ:СС";
    default:
        return "число";
    }
}

} // namespace

QString FormatValue(const DbValue& value)
{
    struct Formatter
    {
        QString operator()(std::monostate) const { return {}; }
        QString operator()(qint64 number) const { return QString::number(number); }
        QString operator()(double number) const { return FormatReal(number, 'g', ShownDigits); }
        QString operator()(const QString& text) const { return text; }
        QString operator()(DateTime moment) const { return FormatDateTime(moment); }
        QString operator()(TimeOfDay time) const { return FormatTime(time); }
    };
    return std::visit(Formatter(), value.Get());
}

QString FormatCell(const CGridField& field, const DbValue& value)
{
    if (value.IsNull())
        return {};
    if (field.control == CellControl::Password)
        return "••••••";
    if (const int choice = field.HasLookup() ? field.choices.IndexOfKey(value) : -1; choice >= 0)
        return field.choices.Items()[choice].text;
    if (auto text = FormatByMeaning(field.meaning, value))
        return *std::move(text);
    if (auto text = FormatCustomDate(field.format, value))
        return *std::move(text);
    return FormatValue(value);
}

QString FormatForEditing(const CGridField& field, const DbValue& value)
{
    if (field.meaning == FieldMeaning::Duration || field.meaning == FieldMeaning::Ring)
        return FormatByMeaning(field.meaning, value).value_or(FormatValue(value));
    if (const auto* number = value.As<double>())
        return FormatReal(*number, 'f', QLocale::FloatingPointShortest);
    return FormatValue(value);
}

std::optional<DbValue> ParseValue(DbType type, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (type == DbType::Text ? text.isEmpty() : trimmed.isEmpty())
        return std::optional<DbValue>(std::in_place);

    switch (type)
    {
    case DbType::Integer:
        return ParseInteger(trimmed);
    case DbType::Money:
        return ParseReal(trimmed);
    case DbType::Flag:
        return DbValue(trimmed == "1" || trimmed.compare("TRUE", Qt::CaseInsensitive) == 0);
    case DbType::Time:
        return ValueIfRead(ParseTime(trimmed));
    case DbType::Date:
    case DbType::DateTime:
    {
        const auto moment = ParseDateTime(trimmed);
        if (moment && type == DbType::Date && *moment != TruncateToDay(*moment))
            return std::nullopt;
        return ValueIfRead(moment);
    }
    case DbType::Text:
        break;
    }
    return DbValue(text);
}

DbValue ParseCell(const CGridField& field, const QString& text)
{
    const auto require = [&](const std::optional<DbValue>& value, const QString& expected) {
        if (!value)
        {
            throw VLMCommonException(QString("Значение \"%1\" не подходит для поля \"%2\".\nВведите %3.")
                                         .arg(text, field.displayName, expected));
        }
        return *value;
    };

    const QString trimmed = text.trimmed();
    if (field.HasLookup() && !trimmed.isEmpty())
    {
        const int choice = field.choices.IndexOfText(trimmed);
        return require(choice < 0 ? std::nullopt : std::optional(field.choices.Items()[choice].key),
                       "значение из списка");
    }
    if (field.IsNumeric() && field.meaning == FieldMeaning::Duration)
        return trimmed.isEmpty() ? 0s : require(ValueIfRead(ParseDuration(trimmed)), "длительность в виде ЧЧ:ММ:СС");
    if (field.IsNumeric() && field.meaning == FieldMeaning::Ring && !trimmed.isEmpty())
        return require(ValueIfRead(ParseRing(trimmed)), "длительность в виде ММ:СС");
    return require(ParseValue(field.type, text), ExpectedForm(field.type));
}

std::optional<double> AsNumber(const DbValue& value)
{
    if (const auto* integer = value.As<qint64>())
        return static_cast<double>(*integer);
    if (const auto* real = value.As<double>())
        return *real;
    if (const auto* moment = value.As<DateTime>())
        return ToDayCount(*moment);
    if (const auto* time = value.As<TimeOfDay>())
        return ToDayCount(DayZero + time->sinceMidnight);
    return std::nullopt;
}

} // namespace velmora::grid
