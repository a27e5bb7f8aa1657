#pragma once

#include "common/db/DbValue.h"

#include <functional>

// Metadata writes "?<Name>?" where a grid parameter or a column of the master's current record belongs.
namespace velmora::grid {

/// The name of a text that is one marker and nothing else.
std::optional<QString> MarkerName(const QString& text);
/// 0 for "Param1" to 2 for "Param3".
std::optional<int> ParamIndex(const QString& markerName);

/// Writes the values into the SQL in one pass, so that they are never scanned themselves. A text can't break out of
/// its place, except a parameter outside quotes, which is SQL. An unclosed marker stays as it is.
QString SubstituteMarkers(const QString& sql, const std::function<DbValue(const QString& name)>& valueOf);

} // namespace velmora::grid
