#pragma once

#include "platform/telephony/Telephony.h"
#include "platform/telephony/asterisk/AmiMessage.h"

#include <QSet>

#include <optional>
#include <vector>

namespace velmora {

class CallTracker;
class ChannelTable;
struct Channel;

/// Brings the tracker up to date with the exchange's list of channels after a login: calls that ended unseen end, and
/// those that began unseen are taken up.
class CatchUp
{
public:
    CatchUp(ChannelTable& channels, CallTracker& tracker);

    /// Call it before asking for the list. A call that the list no longer holds ended while nobody heard the exchange,
    /// so at `lastAlive`, the last moment at which it was known to be alive before this login.
    void ExpectChannelList(const CallMoment& lastAlive);
    void OnEvent(const AmiMessage& event);

private:
    void OnListComplete();
    void TakeUp(Channel& channel, const AmiMessage& listing);

    ChannelTable& m_channels;
    CallTracker& m_tracker;

    /// While the list is on its way: what it holds, what it must confirm, and what has ended meanwhile.
    std::vector<AmiMessage> m_listed;
    QSet<QString> m_unconfirmed;
    std::optional<QSet<QString>> m_endedMeanwhile;
    CallMoment m_lastAlive = CallMoment::Now();
};

} // namespace velmora
