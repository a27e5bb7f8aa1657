#pragma once

#include "common/DateTime.h"

namespace velmora {
class DbConnection;
}

namespace velmora::desk {

/// Closes a bill for each subscriber who called in the month before the one of `now`, through "p_generate_bills", and
/// gives how many bills it closed.
qint64 CloseLastMonthBills(DbConnection& db, DateTime now);

} // namespace velmora::desk
