#pragma once

#include "desk/query/CallCriteria.h"

namespace velmora::desk {

class WhereClause;

/// Adds a condition on the call table, or on a table that is joined to it, for each criterion that is set.
void BuildCallConditions(WhereClause& where, const CallCriteria& criteria, const QString& table);
/// Adds the conditions on `bill_view`: the period and who pays, and nothing else.
void BuildBillConditions(WhereClause& where, const CallCriteria& criteria);

} // namespace velmora::desk
