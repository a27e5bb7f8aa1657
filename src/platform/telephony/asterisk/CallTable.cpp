#include "platform/telephony/asterisk/CallTable.h"

#include <limits>

namespace velmora {

CallTable::CallTable(ChannelTable& channels, ITelephonyListener& listener)
    : m_channels(channels)
    , m_listener(listener)
{}

TrackedCall& CallTable::Add(const QString& address, CallOrigin origin)
{
    m_lastId = m_lastId % std::numeric_limits<CallId>::max() + 1;
    TrackedCall& call = m_calls[m_lastId];
    call.info = {.id = m_lastId,
                 .address = address,
                 .state = IsIncoming(origin) ? CallState::Offering : CallState::InProgress,
                 .origin = origin};
    return call;
}

TrackedCall* CallTable::Find(CallId id)
{
    const auto found = m_calls.find(id);
    return found == m_calls.end() ? nullptr : &found->second;
}

TrackedCall* CallTable::ActiveOn(const Channel& channel)
{
    for (const CallId id : channel.calls)
    {
        if (TrackedCall* call = Find(id); !call->IsParked())
            return call;
    }
    return nullptr;
}

std::vector<CallId> CallTable::Ids() const
{
    std::vector<CallId> ids;
    for (const auto& [id, call] : m_calls)
        ids.push_back(id);
    return ids;
}

void CallTable::Attach(TrackedCall& call, Channel& channel)
{
    Detach(call);
    call.channel = channel.id;
    channel.calls.push_back(call.info.id);
}

void CallTable::Detach(TrackedCall& call)
{
    if (Channel* channel = m_channels.Find(call.channel))
        std::erase(channel->calls, call.info.id);
    m_expected.remove(std::exchange(call.channel, {}));
}

void CallTable::Expect(TrackedCall& call, const QString& channelId)
{
    call.channel = channelId;
    m_expected.insert(channelId, call.info.id);
}

TrackedCall* CallTable::ExpectedOn(const QString& channelId)
{
    return Find(m_expected.value(channelId));
}

void CallTable::Publish(TrackedCall& call)
{
    if (call.told == call.info)
        return;
    const CallEventType type = !call.told                            ? CallEventType::NewCall
                               : call.told->state != call.info.state ? CallEventType::StateChanged
                                                                     : CallEventType::InfoChanged;
    if (!call.told)
        call.toldSince = CallMoment::Now();
    call.told = call.info;
    m_listener.OnCallEvent(type, call.info);
}

void CallTable::End(TrackedCall& call, CallCause cause, std::optional<CallMoment> at)
{
    if (!call.told)
        Publish(call);
    Detach(call);
    call.info.state = CallState::Disconnected;
    call.info.cause = cause;
    if (at)
        call.info.endedAt = at->tick < call.toldSince.tick ? call.toldSince : *at;
    Publish(call);
    m_calls.erase(CallId(call.info.id));
}

} // namespace velmora
