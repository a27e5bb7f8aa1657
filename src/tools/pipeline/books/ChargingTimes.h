#pragma once

#include "tools/pipeline/books/DatedRecords.h"

#include <set>
#include <tuple>

// The books that say how the time of a call is charged.
namespace velmora {

class DbConnection;

/// From `begin` up to but not including `end`, over midnight if need be. Equal ends cover the whole day, unless both
/// are midnight: that is no band.
struct TimeBand
{
    TimeOfDay begin;
    TimeOfDay end;

    bool Contains(TimeOfDay time) const;
};

/// One version of a tariffing profile.
struct VLMProfileData
{
    int id = 0;
    /// A call no longer than this is charged no time.
    seconds freeTime{};
    seconds minTime{};
    seconds tariffInterval{};
    /// The shortest rest that counts as a whole interval.
    seconds truncatedTime{};
    double multiplier = 1;
    double addition = 0;
    TimeBand softTime;
    TimeBand nightTime;

    /// Seconds to charge for a call that lasted `duration`.
    seconds ChargedDuration(seconds duration) const;
};

class VLMProfileDataCollection
{
public:
    explicit VLMProfileDataCollection(DbConnection& db);

    const VLMProfileData* FindProfileData(int profileId, DateTime date) const
    {
        return m_versions.FindFloor(profileId, date);
    }

private:
    DatedRecords<VLMProfileData> m_versions;
};

class VLMHolidays
{
public:
    explicit VLMHolidays(DbConnection& db);

    /// Whether the day is a holiday of the operator, in that year or in every year.
    bool FindHoliday(DateTime date, int operatorId) const;

private:
    static constexpr int EveryYear = 0;

    /// Operator, year, month, day.
    std::set<std::tuple<int, int, int, int>> m_days;
};

} // namespace velmora
