#pragma once

#include <QString>

#include <vector>

namespace velmora {

/// One condition of a call filter, in ready SQL.
struct FilterCondition
{
    /// "cti_call.UserCode"
    QString field;
    /// "=", "LIKE"
    QString comparison;
    /// The right-hand side, quotes included.
    QString value;
    /// How the active filter describes it to the user.
    QString displayText;

    QString ToSql() const { return '(' + field + ' ' + comparison + ' ' + value + ')'; }
    bool operator==(const FilterCondition&) const = default;
};

using FilterConditionList = std::vector<FilterCondition>;

} // namespace velmora
