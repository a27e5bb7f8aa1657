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

CallPtr CCtiCallList::Find(const QString& guid) const
{
    const auto found = std::ranges::find(m_calls, guid, &CCtiCall::GetGuid);
    return found == m_calls.end() ? nullptr : *found;
}

std::vector<CallPtr> CCtiCallList::FindWithTwins(const QString& guid) const
{
    const CallPtr call = Find(guid);
    if (!call)
        return {};

    const auto offered = [](const CallPtr& each) { return each->GetOfferTime().value_or(DayZero); };
    std::vector<CallPtr> twins;
    std::ranges::copy_if(m_calls, std::back_inserter(twins), [&](const CallPtr& other) {
        // The two offers may lie on either side of a whole second.
        return other->GetDialNumber() == call->GetDialNumber() && abs(offered(other) - offered(call)) <= 1s;
    });
    return twins;
}

CallPtr CCtiCallList::FindCurrent() const
{
    auto found = std::ranges::find_if(m_calls, &CCtiCall::IsConnected);
    if (found == m_calls.end())
        found = std::ranges::find_if(m_calls, IsLive);
    return found == m_calls.end() ? nullptr : *found;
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
