#pragma once

#include "common/db/DbValue.h"
#include "platform/report/ReportLayout.h"

namespace velmora::report {

/// A value as the report writes it; NULL is empty.
QString FormatValue(const DbValue& value, Format format);
/// A sum as the report writes it.
QString FormatNumber(double value, Format format);
/// A number, a text that holds one, or none.
std::optional<double> ToNumber(const DbValue& value);

} // namespace velmora::report
