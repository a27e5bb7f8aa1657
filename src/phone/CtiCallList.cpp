#include "phone/CtiCallList.h"

#include "cti/Telegram.h"

#include <algorithm>

namespace velmora::phone {
namespace {

/// How long an ended call stays in sight.
constexpr seconds Linger = 3s;

bool IsLive(const CallPtr& call)
{
    return !call->IsEnded();
}

} // namespace

CallPtr CurrentOf(const std::vector<CallPtr>& calls)
{
    auto found = std::ranges::find_if(calls, &CCtiCall::IsConnected);
    if (found == calls.end())
        found = std::ranges::find_if(calls, IsLive);
    return found == calls.end() ? nullptr : *found;
}

CallPtr CCtiCallList::Find(const QString& guid) const
{
    const auto found = std::ranges::find(m_calls, guid, &CCtiCall::GetGuid);
    return found == m_calls.end() ? nullptr : *found;
}

std::vector<CallPtr> CCtiCallList::FindWithTwins(const QString& guid) const
{
    const CallPtr call = Find(guid);
    std::vector<CallPtr> twins = m_calls;
    std::erase_if(twins, [&](const CallPtr& other) { return !call || !other->IsTwinOf(*call); });
    return twins;
}

CallPtr CCtiCallList::Update(const cti::CTelegram& event, const NameTables& names)
{
    CallPtr call = Find(event.GetParamGuid(cti::param::CallGuid));
    if (!call)
        call = m_calls.emplace_back(std::make_shared<CCtiCall>());
    call->UpdateFromTelegram(event, names);
    return call;
}

void CCtiCallList::RemoveEnded(DateTime now)
{
    std::erase_if(m_calls, [now](const CallPtr& call) {
        return call->IsEnded() && call->GetSecondsSinceDisconnect(now) > Linger;
    });
}

std::vector<CallPtr> CCtiCallList::TakeLive()
{
    std::vector<CallPtr> live;
    std::ranges::copy_if(m_calls, std::back_inserter(live), IsLive);
    std::erase_if(m_calls, IsLive);
    return live;
}

} // namespace velmora::phone
