#pragma once

#include "platform/telephony/Telephony.h"
#include "platform/telephony/asterisk/AmiMessage.h"

// What the exchange's events say of a channel.
namespace velmora::ami {

/// The role of the channel that is rung, in an event about a dial.
inline constexpr QStringView Dest = u"Dest";

enum class ChannelState
{
    Down = 0,
    /// It has called the exchange.
    Ring = 4,
    /// Its telephone rings.
    Ringing = 5,
    Up = 6,
};

bool IsIn(const AmiMessage& event, ChannelState state);
/// Whether the channel is at this place of the dial plan.
bool IsAt(const AmiMessage& event, const QString& context, const QString& exten);
/// A dial plan has extensions such as "s" and "operator" too.
bool IsNumber(const QString& exten);
/// Whom the channel's telephone shows as the other party.
CallParty ConnectedLine(const AmiMessage& event, QStringView role = {});
/// The number in "84951234567@trunk" or "trunk/sip:84951234567@host".
QString NumberInDialString(const QString& dialString);
/// The status of the last dial tells more than the cause, which is often 0 or 127.
CallCause WhyUnanswered(const QString& dialStatus, int hangupCause);

} // namespace velmora::ami
