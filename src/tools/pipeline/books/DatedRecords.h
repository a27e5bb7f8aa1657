#pragma once

#include "common/DateTime.h"

#include <map>

namespace velmora {

/// Records that each hold for their owner from a day on, until the day of the owner's next one. The time of day plays
/// no part.
template <typename Record>
class DatedRecords
{
public:
    /// Of two records of one owner and day the first stays.
    void AddRecord(int ownerId, DateTime from, Record record)
    {
        m_records.try_emplace({ownerId, TruncateToDay(from)}, std::move(record));
    }

    /// Null before the owner's first record.
    const Record* FindFloor(int ownerId, DateTime date) const
    {
        const auto next = m_records.upper_bound({ownerId, date});
        if (next == m_records.begin())
            return nullptr;
        const auto& [key, record] = *std::prev(next);
        return key.first == ownerId ? &record : nullptr;
    }

private:
    std::map<std::pair<int, DateTime>, Record> m_records;
};

} // namespace velmora
