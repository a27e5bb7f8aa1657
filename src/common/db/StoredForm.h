#pragma once

#include "common/db/DbValue.h"

#include <QByteArray>

// Dates and times as both engines read and write them: "2026-12-26 17:05:00", "17:05:00", and "2026-12-26" for
// midnight. Since a moment has one spelling, SQLite compares dates with dates and times correctly as texts.
namespace velmora {

/// The text of a value that is not NULL, whatever its type.
QByteArray ToStoredForm(const DbValue& value);
std::optional<DateTime> ParseStoredDateTime(std::string_view text);
/// Also takes the time of a date and time.
std::optional<TimeOfDay> ParseStoredTime(std::string_view text);

} // namespace velmora
