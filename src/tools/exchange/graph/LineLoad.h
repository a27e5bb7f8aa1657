#pragma once

#include "tools/exchange/graph/DayLoadProfile.h"

#include <vector>

namespace velmora {

class DbConnection;

/// The average day of each line, in name order, and then three profiles of all lines together: the chance that all are
/// busy if they are independent, how often all were busy, and their mean. Empty when there is no call to count.
///
/// The query gives `CallDate`, `CallTime`, `Duration`, `Ext` and `Trunk`, with the calls of a day together.
std::vector<DayLoadProfile> ReadLineLoad(DbConnection& db, const QString& query, const GraphParameters& parameters);

} // namespace velmora
