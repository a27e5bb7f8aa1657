#pragma once

#include "common/Period.h"

// A period as the journal's combo box shows it and as the operator may type it. "..." stands for a limit left out.
namespace velmora::phone {

/// "01.12.2026 09:00:00 - 05.12.2026" when linked, else "01.12.2026 - 05.12.2026, 09:00:00 - 18:00:00".
QString FormatPeriod(const CPeriodRange& period);
/// Nothing for a text that is not in one of those forms.
std::optional<CPeriodRange> ParsePeriod(const QString& text);

} // namespace velmora::phone
