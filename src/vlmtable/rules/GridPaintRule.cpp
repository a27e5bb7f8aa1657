#include "vlmtable/rules/GridPaintRule.h"

#include "common/Format.h"
#include "common/Text.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/data/GridField.h"

#include <cmath>
#include <compare>

namespace velmora::grid {
namespace {

std::optional<double> CellAsNumber(const DbValue& cell)
{
    if (const auto* text = cell.As<QString>())
        return AsNumber(ParseValue(DbType::Money, *text).value_or(DbValue()));
    return AsNumber(cell);
}

/// The cell against the rule's value; unordered when they can't be compared.
std::partial_ordering Compare(const DbValue& cell, const CGridPaintRule::Value& value)
{
    if (const auto* text = std::get_if<QString>(&value); text && !cell.IsNull())
        return FormatValue(cell).compare(*text) <=> 0;
    const auto number = CellAsNumber(cell);
    if (const auto* integer = std::get_if<qint32>(&value); integer && number)
        return std::round(*number) <=> *integer;
    if (const auto* real = std::get_if<double>(&value); real && number)
        return *number <=> *real;
    return std::partial_ordering::unordered;
}

double DayCountOf(const QString& text)
{
    if (const auto moment = ParseDateTime(text))
        return *AsNumber(*moment);
    return AsNumber(ParseTime(text)).value_or(0);
}

/// A duration may be typed as its column shows it.
double NumberOf(const CGridField& field, const QString& text)
{
    const bool isTimeSpan = field.meaning == FieldMeaning::Duration || field.meaning == FieldMeaning::Ring;
    return isTimeSpan && text.contains(':') ? AsNumber(ParseCell(field, text)).value_or(0) : ParseDouble(text);
}

} // namespace

const QStringList& CGridPaintRule::Conditions()
{
    static const QStringList conditions = {"=", ">", "<", ">=", "<=", "<>"};
    return conditions;
}

QString CGridPaintRule::Description() const
{
    QString shown = valueText;
    if (const auto* text = std::get_if<QString>(&value); text && shown.isEmpty())
        shown = *text;
    else if (const auto* real = std::get_if<double>(&value); real && !ParseDateTime(shown) && !shown.contains(':'))
        shown = FormatCost(*real);
    return displayName + ' ' + condition + ' ' + shown;
}

void CGridPaintRule::SetValueFromText(const CGridField& field, const QString& text)
{
    using Limits = std::numeric_limits<qint32>;
    switch (field.type)
    {
    case DbType::Integer:
    case DbType::Flag:
        value = static_cast<qint32>(std::clamp<double>(NumberOf(field, text), Limits::min(), Limits::max()));
        break;
    case DbType::Money:
        value = NumberOf(field, text);
        break;
    case DbType::Date:
    case DbType::Time:
    case DbType::DateTime:
        value = DayCountOf(text.trimmed());
        break;
    case DbType::Text:
        value = text;
        break;
    }
    valueText = text;
}

void CGridPaintRule::SetValueFromChoice(const DbValue& key, const QString& text)
{
    if (const auto* id = key.As<qint64>())
        value = static_cast<qint32>(*id);
    else
        value = FormatValue(key);
    valueText = text;
}

bool CGridPaintRule::Matches(const DbValue& cell) const
{
    const std::partial_ordering ordering = Compare(cell, value);
    return (std::is_lt(ordering) && condition.contains('<')) || (std::is_gt(ordering) && condition.contains('>')) ||
           (std::is_eq(ordering) && condition.contains('='));
}

} // namespace velmora::grid
