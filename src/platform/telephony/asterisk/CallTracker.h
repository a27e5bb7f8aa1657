#pragma once

#include "platform/telephony/asterisk/AmiMessage.h"
#include "platform/telephony/asterisk/CallTable.h"
#include "platform/telephony/asterisk/ChannelTable.h"

#include <QSet>

namespace velmora {

class AmiConnection;

/// Follows the calls of our lines through the exchange's events about channels, dials and bridges. It also clears up
/// after a parked call, whose two channels know nothing of each other.
class CallTracker
{
public:
    CallTracker(const AsteriskSettings& settings, AmiConnection& connection, ChannelTable& channels, CallTable& calls);

    void OnEvent(const AmiMessage& event);
    /// Call it before asking for the list of channels. When the list is complete, calls that ended unseen end and
    /// those that began unseen are taken up.
    void ExpectChannelList();
    /// Ends every call, as nothing is known of them any more.
    void Forget();
    /// Ends a parked call whose party has left or was sent elsewhere, and the operator's channel if it only waited.
    void ReleaseParked(TrackedCall& call);

private:
    void OnNewChannel(const AmiMessage& event);
    void OnNewState(const AmiMessage& event);
    void OnNewConnectedLine(const AmiMessage& event);
    void OnDialBegin(const AmiMessage& event);
    void OnDialEnd(const AmiMessage& event);
    void OnBridgeEnter(const AmiMessage& event);
    void OnBridgeLeave(const AmiMessage& event);
    void OnHold(const AmiMessage& event);
    void OnUnhold(const AmiMessage& event);
    void OnMusicOnHold(const AmiMessage& event);
    void OnBlindTransfer(const AmiMessage& event);
    void OnHangup(const AmiMessage& event);
    void OnListedChannel(const AmiMessage& event);
    void OnChannelListComplete(const AmiMessage& event);

    Channel* ChannelOf(const AmiMessage& event, QStringView role = {});
    TrackedCall* ActiveCallOf(const AmiMessage& event);
    Channel& AddChannel(const AmiMessage& event);
    TrackedCall& AddCall(Channel& channel, CallOrigin origin);
    void BeginDialingCall(Channel& channel);
    void BeginRingingCall(Channel& channel, const CallParty& caller);
    void NoteDialing(Channel& dialer, const Channel& dialed);
    void TakeUp(Channel& channel, const AmiMessage& listing);

    void OnBridgeChanged(const QString& bridge);
    void SetConnected(Channel& channel);
    void FollowFarEnd(TrackedCall& call, const Channel& channel);
    void Park(Channel& party, Channel& own);
    void EndChannel(Channel& channel, int cause);

    const AsteriskSettings& m_settings;
    AmiConnection& m_connection;
    ChannelTable& m_channels;
    CallTable& m_calls;

    /// While the list of channels is on its way: what it holds, what it must confirm, and what has ended meanwhile.
    std::vector<AmiMessage> m_listed;
    QSet<QString> m_unconfirmed;
    std::optional<QSet<QString>> m_endedMeanwhile;
};

} // namespace velmora
