#pragma once

#include "platform/telephony/Telephony.h"
#include "platform/telephony/asterisk/AsteriskSettings.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <unordered_map>
#include <vector>

namespace velmora {

/// Who sent a caller on, for the calls that the caller makes ring next.
struct Handover
{
    CallReason reason;
    CallParty from;
    CallId call;
};

/// One leg of a conversation on the exchange. Channels name each other by id.
struct Channel
{
    QString id;
    /// "PJSIP/101-0000002a"
    QString name;
    ExchangeLine line;
    CallParty callerId;
    /// The number that it dials, as far as the dial plan shows it.
    QString exten;
    /// Of a trunk that was dialled: the number as it went outside, without the access code.
    QString sentNumber;
    /// The exchange rang this channel's telephone in order to dial for it.
    bool originated = false;

    QString dialer;
    QString dialed;
    QString dialStatus;
    QString bridge;
    /// Kept after the bridge has ended.
    QString lastPeer;
    std::optional<Handover> handover;

    /// The calls that it carries; all but one are parked.
    std::vector<CallId> calls;
    /// The call of another channel that lives by this one: parked with it, or about to be rung again by it.
    CallId waitingCall = 0;
};

/// The exchange's channels, and who is at the other end of each. References stay valid until their channel is removed.
class ChannelTable
{
public:
    Channel& Add(const QString& id, const QString& name, const LinePlan& lines);
    void Remove(Channel& channel);
    Channel* Find(const QString& id);
    QStringList Ids() const;

    void EnterBridge(Channel& channel, const QString& bridge);
    void LeaveBridge(Channel& channel);
    /// The two channels of a bridge that has exactly two.
    std::optional<std::pair<Channel*, Channel*>> PairIn(const QString& bridge);

    /// The channel that this one is bridged with, or else is rung by, or else rings.
    Channel* Peer(const Channel& channel);
    /// The same, but looking through the exchange's local channels for the telephone or trunk behind them.
    Channel* FarEnd(const Channel& channel);

private:
    std::unordered_map<QString, Channel> m_channels;
    QHash<QString, QString> m_idsByName;
    QHash<QString, QStringList> m_bridges;
};

} // namespace velmora
