#include "tools/pipeline/reporting/VLMCallStatistic.h"

#include "common/Format.h"

#include <span>

namespace velmora {
namespace {

void Add(std::span<CallTotals> table, std::size_t index, const VLMCall& call)
{
    if (index >= table.size())
        return;
    ++table[index].count;
    table[index].duration += call.duration;
    table[index].cost += CostWithVatAsShown(call.cost, call.vatAmount);
}

} // namespace

void VLMCallStatistic::ProcessCall(VLMCall& call)
{
    Count(call);
    ProcessChildren(call);
}

ConnectionStatistic VLMCallStatistic::GetStatistic() const
{
    const std::lock_guard lock(m_mutex);
    return m_statistic;
}

void VLMCallStatistic::Reset()
{
    const std::lock_guard lock(m_mutex);
    m_statistic = {.runTime = Clock::Now()};
}

void VLMCallStatistic::Count(const VLMCall& call)
{
    const std::lock_guard lock(m_mutex);
    m_statistic.lastDataTime = Clock::Now();
    if (!QStringView(call.rawString).trimmed().isEmpty())
        m_statistic.lastString = call.rawString;
    if (!call.IsData())
        return;

    if (!call.isSaved)
    {
        ++m_statistic.notSavedCount;
        m_statistic.notSavedDuration += call.duration;
        return;
    }
    Add(m_statistic.byDirection, std::size_t(call.direction), call);
    if (call.direction == CallDirection::Outgoing)
        Add(m_statistic.byCategory, std::size_t(call.category), call);
}

} // namespace velmora
