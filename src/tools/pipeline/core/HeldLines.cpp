#include "tools/pipeline/core/HeldLines.h"

#include <algorithm>

namespace velmora {

HeldLinesBudget& HeldLinesBudget::Process()
{
    static HeldLinesBudget budget(ProcessBytes);
    return budget;
}

// The two counters are read apart, so that a share may see another just before or after it changes: a holder that
// comes or goes moves the others' parts at their next line, and no more exactness is needed.
bool HeldLinesBudget::Share::HasRoom() const
{
    if (m_held == 0)
        return true;
    const std::size_t holders = std::max<std::size_t>(m_budget.m_holders, 1);
    return m_budget.m_held < m_budget.m_bytes && m_held < m_budget.m_bytes / holders;
}

void HeldLinesBudget::Share::Hold(std::size_t bytes)
{
    if (bytes == 0)
        return;
    if (m_held == 0)
        ++m_budget.m_holders;
    m_held += bytes;
    m_budget.m_held += bytes;
}

void HeldLinesBudget::Share::Release(std::size_t bytes)
{
    bytes = std::min(bytes, m_held);
    if (bytes == 0)
        return;
    m_held -= bytes;
    m_budget.m_held -= bytes;
    if (m_held == 0)
        --m_budget.m_holders;
}

} // namespace velmora
