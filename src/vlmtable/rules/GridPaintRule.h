#pragma once

#include "common/db/DbValue.h"

#include <QStringList>

namespace velmora::grid {

struct CGridField;

/// 0x00BBGGRR, as the rule file has it.
using RuleColor = quint32;

/// Colours for the rows whose field meets a condition.
struct CGridPaintRule
{
    /// A date is the double of its day count. A rule without a value matches nothing.
    using Value = std::variant<std::monostate, qint32, double, QString>;

    QString fieldName;
    QString displayName;
    /// One of `Conditions`.
    QString condition = "=";
    Value value;
    /// The value as the user typed or chose it.
    QString valueText;
    bool useBackColor = false;
    bool useTextColor = true;
    RuleColor textColor = 0x000000;
    RuleColor backColor = 0xFFFFFF;
    /// Otherwise only the field's own cell is coloured.
    bool wholeRow = true;
    /// Smaller first.
    int order = 0;

    static const QStringList& Conditions();

    /// "Стоимость > 100,00"
    QString Description() const;
    /// Reads the text as a value of the field's type; what is no number or date gives 0. Throws for a malformed
    /// duration.
    void SetValueFromText(const CGridField& field, const QString& text);
    /// A choice of a lookup.
    void SetValueFromChoice(const DbValue& key, const QString& text);

    /// Compares the cell, as a value of the rule's type, with the rule's value. Texts compare by their UTF-16 units.
    /// NULL, and a cell that is no such value, match nothing.
    bool Matches(const DbValue& cell) const;

    bool operator==(const CGridPaintRule&) const = default;
};

} // namespace velmora::grid
