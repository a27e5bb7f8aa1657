#include "TeskTapiHub/CallCommands.h"

#include "TeskTapiHub/LineRegistry.h"
#include "TeskTapiHub/PrefixMaps.h"
#include "common/Exception.h"

namespace velmora::hub {
namespace {

using cti::CTelegram;
namespace param = cti::param;

std::shared_ptr<WatchedCall> NamedCall(const CServLine& line, const CTelegram& request)
{
    return line.FindCall(request.GetParamGuid(param::CallGuid));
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

void CallCommands::OnDial(CServLine& line, const CTelegram& request)
{
    const CallId id = m_telephony.CreateCall(line.GetName(), NumberToDial(request));
    const auto call = line.GetOrCreateCall(id);
    if (const QString guid = request.GetParamGuid(param::CallGuid); !guid.isEmpty() && !m_lines.FindCall(guid))
        call->guid = guid;
    call->requestedNumber = request.GetParam(param::DialNumber).remove(u'-');
    m_telephony.Connect(id);
}

void CallCommands::OnAnswer(CServLine& line, const CTelegram& request)
{
    if (const auto call = NamedCall(line, request))
        call->info.state == CallState::OnHold ? m_telephony.Unhold(call->info.id) : m_telephony.Answer(call->info.id);
}

void CallCommands::OnDrop(CServLine& line, const CTelegram& request)
{
    if (const auto call = NamedCall(line, request))
        m_telephony.Drop(call->info.id);
}

void CallCommands::OnHold(CServLine& line, const CTelegram& request)
{
    if (const auto call = NamedCall(line, request))
        call->info.state == CallState::OnHold ? m_telephony.Unhold(call->info.id) : m_telephony.Hold(call->info.id);
}

void CallCommands::OnTransfer(CServLine& line, const CTelegram& request)
{
    const auto held = line.FindCallByState(CallState::OnHold);
    const auto connected = line.FindCallByState(CallState::Connected);
    if (held && connected)
        m_telephony.Join(held->info.id, connected->info.id);
    else if (const auto call = NamedCall(line, request))
        m_telephony.BlindTransfer(call->info.id, NumberToDial(request));
}

} // namespace velmora::hub
