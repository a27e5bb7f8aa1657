#pragma once

#include "common/DateTime.h"

#include <QString>

#include <optional>

// Numbers as people read them have a decimal comma; numbers for files have a dot. Neither depends on the locale.
namespace velmora {

/// For files: "2.500000".
QString FormatDouble(double value);
/// To that many decimals, halves away from zero, as money is rounded. The last bits of binary fractions go first, so
/// that a sum of 71,775 and 102,76 is 174,54 whether a database added it up as 174,5349999 or as 174,5350001.
double RoundDecimal(double value, int decimals);
/// For people: "2,50" with 2 decimals, rounded as `RoundDecimal` does.
QString FormatDecimal(double value, int decimals);
/// "2,50"
QString FormatCost(double value);
/// "2,5000"
QString FormatAmount(double value);

enum class ShowHours
{
    WhenAny,
    Always,
};
/// "02:05" or "01:02:05"; the hours are not limited.
QString FormatDuration(seconds duration, ShowHours showHours = ShowHours::WhenAny);
/// "62:05"
QString FormatMinSec(seconds duration);

/// The whole number nearest to `value`, halves away from zero; none for NaN, an infinity or a value beyond the 64-bit
/// range (the least 64-bit number included, whose magnitude has none).
std::optional<qint64> RoundToWhole(double value);
/// The amount in whole kopecks as `FormatCost` shows it; none where `RoundToWhole` gives none.
std::optional<qint64> ToKopecks(double amount);
/// A call's cost with VAT as it is shown and added up: its cost and its VAT, each in whole kopecks, added; nothing of a
/// figure that kopecks can't count.
double CostWithVatAsShown(double cost, double vatAmount);

} // namespace velmora
