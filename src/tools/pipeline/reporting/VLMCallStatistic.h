#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"

#include <array>
#include <mutex>

namespace velmora {

struct CallTotals
{
    qint64 count = 0;
    seconds duration{};
    /// With VAT: what the calls' figures add up to, as they are shown.
    double cost = 0;

    bool operator==(const CallTotals&) const = default;
};

/// What has passed a connection since `runTime`.
struct ConnectionStatistic
{
    static constexpr std::size_t TableSize = 20;

    /// Stored calls, by the value of their CallDirection.
    std::array<CallTotals, TableSize> byDirection;
    /// Stored outgoing calls, by the value of their CallCategory.
    std::array<CallTotals, TableSize> byCategory;
    /// Calls that were filtered out, were duplicates, or failed.
    qint64 notSavedCount = 0;
    seconds notSavedDuration{};

    DateTime runTime = DayZero;
    /// `DayZero` until a line comes.
    DateTime lastDataTime = DayZero;
    /// The last line that was not blank.
    QString lastString;
};

/// Counts the calls of a chain; its place is below the database writer. Any thread may read or reset it.
class VLMCallStatistic final : public CVLMCallProcessor
{
public:
    VLMCallStatistic() { Reset(); }

    void ProcessCall(VLMCall& call) override;

    ConnectionStatistic GetStatistic() const;
    void Reset();

private:
    void Count(const VLMCall& call);

    mutable std::mutex m_mutex;
    ConnectionStatistic m_statistic;
};

} // namespace velmora
