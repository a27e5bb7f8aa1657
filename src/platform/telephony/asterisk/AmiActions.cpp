#include "platform/telephony/asterisk/AmiActions.h"

#include "platform/telephony/asterisk/AsteriskSettings.h"

namespace velmora::ami {

AmiMessage Hangup(const QString& channel, HangupCause cause)
{
    return {{"Action", "Hangup"}, {"Channel", channel}, {"Cause", QString::number(static_cast<int>(cause))}};
}

AmiMessage Redirect(const QString& channel, const QString& context, const QString& exten)
{
    return {{"Action", "Redirect"}, {"Channel", channel}, {"Context", context}, {"Exten", exten}, {"Priority", "1"}};
}

AmiMessage Park(const QString& party, const QString& own)
{
    AmiMessage action = Redirect(party, dialplan::HoldContext, dialplan::HeldParty);
    action.Add("ExtraChannel", own);
    action.Add("ExtraContext", dialplan::HoldContext);
    action.Add("ExtraExten", dialplan::HoldingOperator);
    action.Add("ExtraPriority", "1");
    return action;
}

AmiMessage Bridge(const QString& first, const QString& second)
{
    return {{"Action", "Bridge"}, {"Channel1", first}, {"Channel2", second}, {"Tone", "no"}};
}

AmiMessage BlindTransfer(const QString& channel, const QString& context, const QString& exten)
{
    return {{"Action", "BlindTransfer"}, {"Channel", channel}, {"Context", context}, {"Exten", exten}};
}

AmiMessage Originate(const QString& extension, const QString& context, const QString& number, const QString& channelId)
{
    return {{"Action", "Originate"},  {"Channel", LinePlan::DeviceOf(extension)},
            {"Context", context},     {"Exten", number},
            {"Priority", "1"},        {"CallerID", '<' + extension + '>'},
            {"Timeout", "20000"},     {"Async", "true"},
            {"ChannelId", channelId}, {"Variable", "PJSIP_HEADER(add,Call-Info)=<sip:pbx>;answer-after=0"}};
}

AmiMessage CheckNumber(const QString& context, const QString& number)
{
    return {{"Action", "Getvar"}, {"Variable", QString("DIALPLAN_EXISTS(%1,%2,1)").arg(context, number)}};
}

bool IsMissing(const AmiMessage& response)
{
    return response.Get(u"Value") == u"0";
}

} // namespace velmora::ami
