#pragma once

#include "common/DateTime.h"

#include <QString>

#include <optional>

namespace velmora {

class DbConnection;

/// Deletes the calls of a call table through its procedure "p_clear_TABLE": those of the days from `from` to `to`, both
/// included. A missing day is an open end, so with neither every call of the table goes.
void ClearCalls(DbConnection& db, const QString& callTable, std::optional<DateTime> from, std::optional<DateTime> to);

} // namespace velmora
