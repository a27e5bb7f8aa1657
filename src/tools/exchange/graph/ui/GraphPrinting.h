#pragma once

#include <span>

class QPrinter;

// A page holds as many whole charts as fit, and at least one.
namespace velmora {

struct DayLoadProfile;

int GetPageCount(const QPrinter& printer, std::span<const DayLoadProfile> profiles);

/// Prints the pages that the printer is set to, as one job. There must be a chart. Throws when the job fails.
void PrintCharts(QPrinter& printer, std::span<const DayLoadProfile> profiles);

} // namespace velmora
