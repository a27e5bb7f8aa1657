#pragma once

#include "common/DateTime.h"

#include <QString>

// Numbers as people read them have a decimal comma; numbers for files have a dot. Neither depends on the locale.
namespace velmora {

/// For files: "2.500000".
QString FormatDouble(double value);
/// For people: "2,50" with 2 decimals.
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

} // namespace velmora
