#pragma once

#include "desk/query/CallCriteria.h"

namespace velmora::desk {

class WhereClause;

/// Adds the conditions on `CallDate`, `CallTime` and `CallDateTime` of a call table, as of now.
void BuildPeriodCondition(WhereClause& where, const PeriodCriteria& period, const QString& table);
/// The same for a column that holds only a day: every day that the period touches counts, whatever the times.
void BuildDayCondition(WhereClause& where, const PeriodCriteria& period, const QString& column);

} // namespace velmora::desk
