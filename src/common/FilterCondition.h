#pragma once

#include <QString>

#include <vector>

namespace velmora {

/// A condition that the customer plug-in adds to a call filter: "(field operation value)".
struct FilterCondition
{
    /// Qualified by its table or view: "cti_call.UserCode".
    QString field;
    /// "=", "LIKE"
    QString operation;
    /// Ready SQL, with its quotes.
    QString value;
    /// Its line in the filter's description.
    QString displayText;

    bool operator==(const FilterCondition&) const = default;
};
using FilterConditionList = std::vector<FilterCondition>;

} // namespace velmora
