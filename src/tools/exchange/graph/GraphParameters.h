#pragma once

#include "common/DateTime.h"

#include <array>

namespace velmora {

class VLMProfile;

/// The numbers are stored in the user's settings.
enum class LineType
{
    Extension = 0,
    Trunk = 1,
};

/// From `start` up to, and without, `end`; it may run through midnight.
struct WorkingTime
{
    TimeOfDay start{9h};
    TimeOfDay end{18h};
};

struct GraphParameters
{
    LineType lineType = LineType::Trunk;
    /// The days that are left out, Monday first.
    std::array<bool, 7> weekend{false, false, false, false, false, true, true};
    WorkingTime workingTime;

    bool IsWeekend(DateTime day) const { return weekend[static_cast<std::size_t>(DayOfWeek(day) - 1)]; }

    /// What the settings lack stays as it is.
    void Load(VLMProfile& settings);
    /// Does not write the file.
    void Save(VLMProfile& settings) const;
};

} // namespace velmora
