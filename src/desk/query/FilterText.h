#pragma once

#include "desk/query/CallCriteria.h"

// A filter as it is stored: `KEY: "value"; KEY: "value"; `, with a quote inside a value doubled.
namespace velmora::desk {

QString ToFilterText(const CallCriteria& criteria);
/// A criterion without an item keeps its value and an unknown key is skipped. A broken item ends the reading. A number
/// that is none, or a month, year or day outside the calendar, sets its criterion to nothing.
void ApplyFilterText(const QString& text, CallCriteria& criteria);

} // namespace velmora::desk
