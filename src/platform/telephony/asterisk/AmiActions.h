#pragma once

#include "platform/telephony/asterisk/AmiMessage.h"

// The actions by which we control calls. Channels are given by name.
namespace velmora::ami {

/// The causes of ITU-T Q.850.
enum class HangupCause
{
    UnallocatedNumber = 1,
    NoRoute = 3,
    Normal = 16,
    Busy = 17,
    NoResponse = 18,
    NoAnswer = 19,
    Rejected = 21,
    AnsweredElsewhere = 26,
    InvalidNumber = 28,
};

AmiMessage Hangup(const QString& channel, HangupCause cause = HangupCause::Normal);
AmiMessage Redirect(const QString& channel, const QString& context, const QString& exten);
/// Parts a conversation: the party hears music, and the operator's channel waits.
AmiMessage Park(const QString& party, const QString& own);
/// Drops both when they are bridged with each other already, or when one of them still rings.
AmiMessage Bridge(const QString& first, const QString& second);
/// Only for a bridged channel.
AmiMessage BlindTransfer(const QString& channel, const QString& context, const QString& exten);
/// Rings the extension, hands-free where its telephone can, and then dials the number for it.
AmiMessage Originate(const QString& extension, const QString& context, const QString& number, const QString& channelId);

/// Whether the dial plan has the number, or extension, at priority 1 of the context.
AmiMessage CheckNumber(const QString& context, const QString& number);
/// Of the response to a check: the dial plan lacks it. An exchange that can't tell gets the benefit of the doubt.
bool IsMissing(const AmiMessage& response);

} // namespace velmora::ami
