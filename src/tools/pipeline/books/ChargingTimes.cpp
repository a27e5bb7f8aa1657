#include "tools/pipeline/books/ChargingTimes.h"

#include "tools/pipeline/books/BookRows.h"

#include <algorithm>

namespace velmora {
namespace {

VLMProfileData ReadProfileData(const DbRecordset& row)
{
    return {.id = row.GetInt("Id"),
            .freeTime = seconds(row.GetInt("FreeTime")),
            .minTime = seconds(row.GetInt("MinTime")),
            .tariffInterval = seconds(row.GetInt("TariffInterval")),
            .truncatedTime = seconds(row.GetInt("TruncatedTime")),
            .multiplier = row.GetDouble("Multiplier"),
            .addition = row.GetDouble("Addition"),
            .softTime = {row.GetTime("SoftTimeBegin"), row.GetTime("SoftTimeEnd")},
            .nightTime = {row.GetTime("NightTimeBegin"), row.GetTime("NightTimeEnd")}};
}

} // namespace

bool TimeBand::Contains(TimeOfDay time) const
{
    if (begin == TimeOfDay{} && end == TimeOfDay{})
        return false;
    return begin < end ? begin <= time && time < end : begin <= time || time < end;
}

seconds VLMProfileData::ChargedDuration(seconds duration) const
{
    if (duration <= freeTime)
        return 0s;
    if (duration < minTime)
        return minTime;

    const seconds interval = std::max(tariffInterval, 1s);
    const seconds rest = duration % interval;
    const bool restIsCharged = rest > 0s && rest >= truncatedTime;
    return duration - rest + (restIsCharged ? interval : 0s);
}

VLMProfileDataCollection::VLMProfileDataCollection(DbConnection& db)
    : m_versions(LoadDatedRecords(db, "profile_data", "ProfileId", ReadProfileData))
{}

VLMHolidays::VLMHolidays(DbConnection& db)
{
    for (const DbRecordset& row : db.OpenRecordset("SELECT * FROM [holiday]"))
    {
        const int year = row.GetInt("Year");
        m_days.emplace(row.GetInt("OperatorId"), year > 0 ? year : EveryYear, row.GetInt("Month"), row.GetInt("Day"));
    }
}

bool VLMHolidays::FindHoliday(DateTime date, int operatorId) const
{
    const DateParts parts = SplitDateTime(date);
    return m_days.contains({operatorId, parts.year, parts.month, parts.day}) ||
           m_days.contains({operatorId, EveryYear, parts.month, parts.day});
}

} // namespace velmora
