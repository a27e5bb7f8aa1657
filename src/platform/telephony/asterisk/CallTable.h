#pragma once

#include "platform/telephony/Telephony.h"
#include "platform/telephony/asterisk/ChannelTable.h"

#include <optional>
#include <unordered_map>

namespace velmora {

/// A call with what ties it to the exchange's channels.
struct TrackedCall
{
    CallInfo info;
    /// What the listener was last told.
    std::optional<CallInfo> told;
    /// When the listener first heard of it.
    CallMoment toldSince;

    /// The line's own channel; empty while that is being replaced.
    QString channel;
    /// The telephone or trunk at the other end.
    QString farEnd;
    /// Of an outbound call: the number as it was dialled, with its access code.
    QString dialedNumber;
    /// Set while the call is held by our command: the channel that hears the music.
    QString parkedParty;
    /// The ringing channel is to be replaced by one that the telephone answers by itself.
    bool answering = false;
    /// The parked party is being bridged with the operator again.
    bool resuming = false;
    /// The parked party is being passed on, so it must be neither hung up nor called back.
    bool handingOver = false;

    bool IsParked() const { return !parkedParty.isEmpty(); }
    bool IsAnswered() const { return info.state == CallState::Connected || info.state == CallState::OnHold; }
};

/// The calls in progress. It tells the listener of their changes.
class CallTable
{
public:
    CallTable(ChannelTable& channels, ITelephonyListener& listener);

    /// The listener hears of it with the first `Publish`.
    TrackedCall& Add(const QString& address, CallOrigin origin);
    TrackedCall* Find(CallId id);
    /// The call that the channel carries and that is not parked.
    TrackedCall* ActiveOn(const Channel& channel);
    std::vector<CallId> Ids() const;

    void Attach(TrackedCall& call, Channel& channel);
    void Detach(TrackedCall& call);
    /// Promises a call the channel that the exchange will make under this id.
    void Expect(TrackedCall& call, const QString& channelId);
    TrackedCall* ExpectedOn(const QString& channelId);

    /// Tells the listener what has changed, if anything has.
    void Publish(TrackedCall& call);
    /// The last event; the call is gone afterwards. A call that ended unseen ended `at` that moment, or when the
    /// listener first heard of it if that was later.
    void End(TrackedCall& call, CallCause cause, std::optional<CallMoment> at = std::nullopt);

private:
    ChannelTable& m_channels;
    ITelephonyListener& m_listener;
    std::unordered_map<CallId, TrackedCall> m_calls;
    QHash<QString, CallId> m_expected;
    CallId m_lastId = 0;
};

} // namespace velmora
