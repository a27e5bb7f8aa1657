#pragma once

#include "platform/telephony/asterisk/AmiMessage.h"
#include "platform/telephony/asterisk/CallTable.h"
#include "platform/telephony/asterisk/ChannelTable.h"

namespace velmora {

class AmiConnection;

/// Follows the calls of our lines through the exchange's events about channels, dials and bridges. It also clears up
/// after a parked call, whose two channels know nothing of each other.
class CallTracker
{
public:
    CallTracker(const AsteriskSettings& settings, AmiConnection& connection, ChannelTable& channels, CallTable& calls);

    void OnEvent(const AmiMessage& event);
    /// Ends every call, as nothing is known of them any more, at the last moment at which the exchange was known to be
    /// alive.
    void Forget(const CallMoment& lastAlive);
    /// Ends a parked call whose party has left or was sent elsewhere, and the operator's channel if it only waited.
    void ReleaseParked(TrackedCall& call);

    // The steps that events lead to, which a list of channels may call for as well.
    Channel* ChannelOf(const AmiMessage& event, QStringView role = {});
    Channel& AddChannel(const AmiMessage& event);
    /// The channel dials into the exchange: a call that goes out of an extension, or comes in on a trunk.
    void BeginDialingCall(Channel& channel);
    /// The exchange rings the channel: a call that comes to an extension, or goes out on a trunk.
    void BeginRingingCall(Channel& channel, const CallParty& caller);
    void SetConnected(Channel& channel);
    void OnBridgeChanged(const QString& bridge);
    void MarkParked(Channel& party, Channel& own);
    /// Its calls end `at` that moment, or now.
    void EndChannel(Channel& channel, int cause, std::optional<CallMoment> at = std::nullopt);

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

    TrackedCall* ActiveCallOf(const AmiMessage& event);
    TrackedCall& AddCall(Channel& channel, CallOrigin origin);
    void NoteDialing(Channel& dialer, const Channel& dialed);
    void FollowFarEnd(TrackedCall& call, const Channel& channel);

    const AsteriskSettings& m_settings;
    AmiConnection& m_connection;
    ChannelTable& m_channels;
    CallTable& m_calls;
};

} // namespace velmora
