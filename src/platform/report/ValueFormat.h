#pragma once

#include "common/db/DbValue.h"
#include "platform/report/ReportLayout.h"

namespace velmora::report {

/// A value as the report writes it; NULL is empty.
QString FormatValue(const DbValue& value, Format format);
/// A sum as the report writes it. NaN, an infinity, and a whole number or a duration beyond the 64-bit range are
/// written as nothing, as no column could hold them.
QString FormatNumber(double value, Format format);
/// The form of the noun that agrees with a number as `format` writes it: 1, 21 and 101 take `one`; 2 to 4, 22 and
/// 102 `few`; 0, 5 to 20, 25 and 111 `many`, whatever the sign; a number with a fraction takes `few`, "1,5 звонка".
/// Empty for a number that is written as nothing.
const QString& AgreeingNoun(double value, Format format, const NounForms& noun);
/// The number as `format` writes it and the noun that agrees with it: "3 254 звонка"; empty with the number.
QString FormatCount(double value, Format format, const NounForms& noun);
/// A number, a text that holds one, or none.
std::optional<double> ToNumber(const DbValue& value);

} // namespace velmora::report
