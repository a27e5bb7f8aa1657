#include "TeskTapiHub/LineRegistry.h"

#include "common/FileLogger.h"
#include "common/Text.h"

#include <algorithm>

namespace velmora::hub {
namespace {

std::shared_ptr<WatchedCall> FirstOf(const std::vector<std::shared_ptr<WatchedCall>>& calls, auto matches)
{
    const auto found = std::ranges::find_if(calls, [&](const auto& call) { return matches(*call); });
    return found == calls.end() ? nullptr : *found;
}

} // namespace

std::shared_ptr<WatchedCall> CServLine::GetOrCreateCall(CallId id)
{
    if (m_calls.size() >= m_warningThreshold)
    {
        LogMessage(m_name, QString("Предупреждение - на линии одновременно открыто %1 звонков.").arg(m_calls.size()));
        m_warningThreshold += 10;
    }
    if (auto known = FirstOf(m_calls, [id](const WatchedCall& call) { return call.info.id == id; }))
        return known;

    auto call = std::make_shared<WatchedCall>();
    call->guid = NewGuid();
    call->info = {.id = id, .address = m_name};
    return m_calls.emplace_back(std::move(call));
}

std::vector<std::shared_ptr<WatchedCall>> CServLine::TakeEnded()
{
    const Clock::Tick now = Clock::Monotonic();
    const auto stays = [now](const auto& call) {
        const std::optional<CallMoment>& end = call->disconnected;
        return call->info.state != CallState::Disconnected || !end || now - end->tick <= EndedCallStay;
    };
    const auto leaving = std::stable_partition(m_calls.begin(), m_calls.end(), stays);
    std::vector taken(std::make_move_iterator(leaving), std::make_move_iterator(m_calls.end()));
    m_calls.erase(leaving, m_calls.end());
    return taken;
}

std::shared_ptr<WatchedCall> CServLine::FindCall(const QString& guid) const
{
    return FirstOf(m_calls, [&](const WatchedCall& call) { return call.guid == guid; });
}

std::shared_ptr<WatchedCall> CServLine::FindCallByState(CallState state) const
{
    return FirstOf(m_calls, [state](const WatchedCall& call) { return call.info.state == state; });
}

CServLine* CLineRegistry::Find(const QString& nameOrExtension) const
{
    if (CServLine* line = m_byName.value(nameOrExtension))
        return line;
    const bool isNumber = DigitsOf(nameOrExtension) == nameOrExtension;
    return isNumber && !nameOrExtension.isEmpty() ? m_byExtension.value(ExtensionInName(nameOrExtension)) : nullptr;
}

CServLine& CLineRegistry::Add(const QString& name)
{
    CServLine& line = m_lines.emplace_back(name);
    m_byName.insert(name, &line);
    if (const QString extension = ExtensionInName(name); !IsCoLine(name) && !m_byExtension.contains(extension))
        m_byExtension.insert(extension, &line);
    return line;
}

QStringList CLineRegistry::AllLineNames() const
{
    QStringList names;
    for (const CServLine& line : m_lines)
        names << line.GetName();
    return names;
}

std::shared_ptr<WatchedCall> CLineRegistry::FindCall(const QString& guid) const
{
    for (const CServLine& line : m_lines)
    {
        if (auto call = line.FindCall(guid))
            return call;
    }
    return nullptr;
}

} // namespace velmora::hub
