#include "TeskTapiHub/CallCommands.h"

#include "TeskTapiHub/LineRegistry.h"
#include "TeskTapiHub/PrefixMaps.h"
#include "common/Exception.h"

namespace velmora::hub {
namespace {

using cti::CTelegram;
namespace param = cti::param;

WatchedCall& NamedCall(const CServLine& line, const CTelegram& request)
{
    if (const auto call = line.FindCall(request.GetParamGuid(param::CallGuid)))
        return *call;
    const QString guid = FitForMessage(request.GetParam(param::CallGuid)).simplified();
    throw VLMCommonException(QString("Звонка %1 нет на линии %2.").arg(guid, line.GetName()));
}

} // namespace

CallCommands::CallCommands(ITelephony& telephony, const CLineRegistry& lines, const PrefixMaps& prefixes)
    : m_telephony(telephony)
    , m_lines(lines)
    , m_prefixes(prefixes)
{}

QString CallCommands::NumberToDial(const CTelegram& request) const
{
    const QString number = request.GetParam(param::DialNumber);
    if (DigitsOf(number).isEmpty())
        throw VLMCommonException("Не указан номер.");
    const DialMode mode = request.GetParamBool(param::IsInternal)    ? DialMode::Internal
                          : request.GetParamBool(param::UseSpecCode) ? DialMode::SpecialCode
                                                                     : DialMode::Outside;
    return m_prefixes.ReplaceDialPrefix(number, mode);
}

void CallCommands::OnDial(CServLine& line, const CTelegram& request, const Refusal& refused)
{
    const CallId id = m_telephony.CreateCall(line.GetName(), NumberToDial(request));
    const auto call = line.GetOrCreateCall(id);
    if (const QString guid = request.GetParamGuid(param::CallGuid); !guid.isEmpty() && !m_lines.FindCall(guid))
        call->guid = guid;
    call->requestedNumber = request.GetParam(param::DialNumber).remove(u'-');
    m_telephony.Connect(id, refused);
}

void CallCommands::OnAnswer(CServLine& line, const CTelegram& request, const Refusal& refused)
{
    const CallInfo& call = NamedCall(line, request).info;
    call.state == CallState::OnHold ? m_telephony.Unhold(call.id, refused) : m_telephony.Answer(call.id, refused);
}

void CallCommands::OnDrop(CServLine& line, const CTelegram& request, const Refusal& refused)
{
    m_telephony.Drop(NamedCall(line, request).info.id, refused);
}

void CallCommands::OnHold(CServLine& line, const CTelegram& request, const Refusal& refused)
{
    const CallInfo& call = NamedCall(line, request).info;
    call.state == CallState::OnHold ? m_telephony.Unhold(call.id, refused) : m_telephony.Hold(call.id, refused);
}

void CallCommands::OnTransfer(CServLine& line, const CTelegram& request, const Refusal& refused)
{
    const auto held = line.FindCallByState(CallState::OnHold);
    const auto connected = line.FindCallByState(CallState::Connected);
    if (held && connected)
        m_telephony.Join(held->info.id, connected->info.id, refused);
    else
        m_telephony.BlindTransfer(NamedCall(line, request).info.id, NumberToDial(request), refused);
}

} // namespace velmora::hub
