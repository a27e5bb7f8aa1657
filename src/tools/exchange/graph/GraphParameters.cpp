#include "tools/exchange/graph/GraphParameters.h"

#include "tools/base/VLMProfile.h"

namespace velmora {
namespace {

constexpr const char* Section = "ParametersDialog";
constexpr std::array DayKeys{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

DateTime Stored(TimeOfDay time)
{
    return DayZero + time.sinceMidnight;
}

} // namespace

void GraphParameters::Load(VLMProfile& settings)
{
    settings.SetSection(Section);
    lineType = settings.GetLongParam("Type", qToUnderlying(lineType)) == qToUnderlying(LineType::Extension)
                   ? LineType::Extension
                   : LineType::Trunk;
    for (std::size_t day = 0; day < weekend.size(); ++day)
        weekend[day] = settings.GetBoolParam(DayKeys[day], weekend[day]);
    workingTime = {TimeOfDayOf(settings.GetDateTimeParam("WorktimeFrom", Stored(workingTime.start))),
                   TimeOfDayOf(settings.GetDateTimeParam("WorktimeTo", Stored(workingTime.end)))};
}

void GraphParameters::Save(VLMProfile& settings) const
{
    settings.SetSection(Section);
    settings.SetParam("Type", qToUnderlying(lineType));
    for (std::size_t day = 0; day < weekend.size(); ++day)
        settings.SetParam(DayKeys[day], weekend[day]);
    settings.SetParam("WorktimeFrom", Stored(workingTime.start));
    settings.SetParam("WorktimeTo", Stored(workingTime.end));
}

} // namespace velmora
