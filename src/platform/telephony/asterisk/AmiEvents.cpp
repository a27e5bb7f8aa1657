#include "platform/telephony/asterisk/AmiEvents.h"

#include "platform/telephony/asterisk/AmiActions.h"

#include <QRegularExpression>

#include <map>

namespace velmora::ami {

bool IsIn(const AmiMessage& event, ChannelState state)
{
    return event.Get(u"ChannelState").toInt() == static_cast<int>(state);
}

bool IsAt(const AmiMessage& event, const QString& context, const QString& exten)
{
    return event.Get(u"Context") == context && event.Get(u"Exten") == exten;
}

bool IsNumber(const QString& exten)
{
    return !exten.isEmpty() && !exten.front().isLetter();
}

CallParty ConnectedLine(const AmiMessage& event, QStringView role)
{
    return {event.Get(role, u"ConnectedLineNum"), event.Get(role, u"ConnectedLineName")};
}

QString NumberInDialString(const QString& dialString)
{
    static const QRegularExpression separators("[/:]");
    return dialString.section(u'@', 0, 0).section(separators, -1);
}

CallCause WhyUnanswered(const QString& dialStatus, int hangupCause)
{
    using enum HangupCause;
    static const std::map<QString, CallCause> byStatus = {{"BUSY", CallCause::Busy},
                                                          {"NOANSWER", CallCause::NoAnswer},
                                                          {"CANCEL", CallCause::Cancelled},
                                                          {"CONGESTION", CallCause::Failed},
                                                          {"CHANUNAVAIL", CallCause::Failed}};
    static const std::map<HangupCause, CallCause> byCause = {
        {UnallocatedNumber, CallCause::BadAddress}, {NoRoute, CallCause::BadAddress},
        {InvalidNumber, CallCause::BadAddress},     {Normal, CallCause::Cancelled},
        {AnsweredElsewhere, CallCause::Cancelled},  {Busy, CallCause::Busy},
        {NoResponse, CallCause::NoAnswer},          {NoAnswer, CallCause::NoAnswer}};

    const auto cause = static_cast<HangupCause>(hangupCause);
    if (cause == Rejected)
        return CallCause::Rejected;
    if (const auto found = byStatus.find(dialStatus); found != byStatus.end())
        return found->second;
    const auto found = byCause.find(cause);
    return found != byCause.end() ? found->second : CallCause::Failed;
}

} // namespace velmora::ami
