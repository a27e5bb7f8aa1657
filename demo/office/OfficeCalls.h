#pragma once

#include "common/DateTime.h"

namespace velmora {
class DbConnection;
}

namespace velmora::demo {

/// Has the call pipeline price and store the office's calls that start at `from` or later and before `to`, in the
/// database that the process is logged on to. Call it after `AddOffice`. Throws what the pipeline reports first.
void AddOfficeCalls(DateTime from, DateTime to);

/// Stores each of the exchange's calls as the telephony server would have seen it on its extension.
void AddTelephonyCalls(DbConnection& db);

} // namespace velmora::demo
