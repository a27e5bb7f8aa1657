#include "phone/CallCenter.h"

#include "common/Clock.h"
#include "common/Exception.h"
#include "common/Text.h"
#include "phone/ClientSettings.h"
#include "phone/ServerConnectionManager.h"

#include <algorithm>

namespace velmora::phone {
namespace {

namespace param = cti::param;
using cti::Code;
using cti::CTelegram;
using cti::Module;

/// Every event of the call carries its comment, and must still fit a message when each character is escaped.
constexpr qsizetype LongestComment = 2500;

void SetTarget(CTelegram& command, const DialTarget& target)
{
    command.SetParam(param::DialNumber, target.number);
    command.SetParamInt(param::IsInternal, target.internal);
}

CTelegram NoteAlarm(Code code, QStringView guidParam, const CCtiCall& call)
{
    CTelegram alarm = CTelegram::Alarm(code, Module::CallCentre, Module::Manager);
    alarm.SetParam(guidParam, call.GetGuid());
    alarm.SetParam(param::Ext, call.GetExt());
    alarm.SetParam(param::UserComment, call.GetComment());
    return alarm;
}

} // namespace

CallCenter::CallCenter(ClientSettings& settings, CServerConnectionManager& link)
    : CTelegramHandler(Module::CallCentre)
    , m_settings(settings)
    , m_link(link)
{
    m_link.Modules().RegisterTelegramHandler(*this);
    connect(&m_link, &CServerConnectionManager::LoggedOn, this, &CallCenter::OnLoggedOn);
    SendRegisterExt();
}

CallCenter::~CallCenter()
{
    m_link.Modules().UnregisterTelegramHandler(GetModuleId());
}

CallPtr CallCenter::GetCurrentCall() const
{
    const CallPtr own = CurrentOf(LiveOwnCalls());
    return own ? own : m_myCalls.FindCurrent();
}

bool CallCenter::IsOwnExt(const CCtiCall& call) const
{
    return call.GetExt() == m_settings.Options().ownExt;
}

void CallCenter::RemoveEndedCalls()
{
    const DateTime now = m_settings.GetServerTime();
    m_myCalls.RemoveEnded(now);
    for (const LinePtr& line : m_lines.Lines())
        line->calls.RemoveEnded(now);
}

void CallCenter::SendDial(const DialTarget& target, const QString& workCallGuid)
{
    CTelegram command = LineCommand(Code::Dial);
    command.SetParam(param::CallGuid, NewGuid());
    SetTarget(command, target);
    if (!workCallGuid.isEmpty())
        command.SetParam(param::WorkCallGuid, workCallGuid);
    m_link.Send(command);
}

void CallCenter::Redial(const CCtiCall& call)
{
    SendDial({call.GetDialNumber(), call.IsInternal()});
}

void CallCenter::RedialGroupCall(const CCtiCall& call)
{
    SendDial({call.GetDialNumber(), call.IsInternal()}, call.GetGuid());
}

void CallCenter::SendAnswer(const CallPtr& call)
{
    // A ring of the group shows once for each extension, and only our own telephone can be answered from here.
    const std::vector<CallPtr> own = LiveOwnCalls();
    const auto twin = std::ranges::find_if(own, [&](const CallPtr& each) { return call && each->IsTwinOf(*call); });
    SendCallCommand(Code::AnswerCall, twin == own.end() || IsOwnExt(*call) ? call : *twin);
}

void CallCenter::SendDrop(const CallPtr& call)
{
    SendCallCommand(Code::DropCall, call);
}

void CallCenter::SendHold(const CallPtr& call)
{
    SendCallCommand(Code::HoldCall, call);
}

void CallCenter::HoldConnectedCall()
{
    if (const CallPtr call = CurrentOf(LiveOwnCalls()); call && call->IsConnected())
        SendHold(call);
}

bool CallCenter::CanJoinCalls() const
{
    return LiveOwnCalls().size() >= 2;
}

void CallCenter::SendTransfer(const CallPtr& call, const DialTarget& target)
{
    if (!call)
        return;
    CTelegram command = LineCommand(Code::TransferCall);
    command.SetParam(param::CallGuid, call->GetGuid());
    SetTarget(command, target);
    m_link.Send(command);
}

void CallCenter::SendCallNote(const CCtiCall& call)
{
    if (call.GetComment().size() > LongestComment)
        throw VLMCommonException(QString("Комментарий не сохранен: он длиннее %1 знаков.").arg(LongestComment));
    if (!m_link.IsConnected())
        throw VLMCommonException("Нет связи с сервером: комментарий не сохранен.");
    m_link.Send(NoteAlarm(Code::CallComment, param::CallGuid, call));
}

void CallCenter::SendProcessed(const CCtiCall& call)
{
    m_link.Send(NoteAlarm(Code::WorkCallClosed, param::WorkCallGuid, call));
}

void CallCenter::OnAlarmRequest(const CTelegram& request, CTelegram& /*reply*/)
{
    switch (request.GetCode())
    {
    case Code::CallEvent:
        OnCallEvent(request);
        break;
    case Code::LineList:
        m_lines.Fill(request.GetParam(param::LineList));
        emit LinesAdded();
        break;
    case Code::WorkCallTaken:
        OnWorkCallTaken(request);
        break;
    case Code::WorkCallClosed:
        OnWorkCallClosed(request);
        break;
    default:
        break;
    }
}

void CallCenter::OnCommandResponse(const CTelegram& response)
{
    if (response.GetCode() == Code::TimeSync)
        OnTimeSyncReply(response);
}

void CallCenter::OnCallEvent(const CTelegram& event)
{
    const ClientOptions& options = m_settings.Options();
    if (options.log)
        cti::LogTelegram(event);

    if (const LinePtr line = m_lines.Find(event.GetParam(param::AddressName)))
        line->calls.Update(event, m_settings.Names());
    // A trunk only mirrors a call that some extension has under a GUID of its own.
    if (event.GetParamBool(param::IsCo))
        return;

    const auto state = event.GetParamEnum<CallState>(param::CallState);
    const auto origin = event.GetParamEnum<CallOrigin>(param::Origin);
    const bool own = event.GetParam(param::Ext) == options.ownExt;
    const bool toGroup = !options.workGroupNo.isEmpty() && event.GetParam(param::CalledIdNumber) == options.workGroupNo;

    if (own || (toGroup && options.notifyGroupCalls))
    {
        const CallPtr call = m_myCalls.Update(event, m_settings.Names());
        if (call->TakeNotifyFlag())
            emit IncomingCall(call);
        if (own && call->IsEnded())
            emit OwnCallEnded(call);
    }
    if (state == CallState::Connected)
        emit CallConnected(event.GetParamGuid(param::CallGuid), event.GetParam(param::DialNumber));
    // Answered calls too: they wait for their note like the missed ones.
    if (state == CallState::Disconnected && toGroup &&
        (origin == CallOrigin::External || origin == CallOrigin::Inbound))
        OnGroupCallEnded(event);
}

void CallCenter::OnGroupCallEnded(const CTelegram& event)
{
    const CallPtr call = m_groupCalls.Update(event, m_settings.Names());
    if (m_settings.Options().autoRedial && IsOwnExt(*call) && call->TakeRedialFlag())
        RedialGroupCall(*call);
}

void CallCenter::OnWorkCallTaken(const CTelegram& alarm)
{
    for (const CallPtr& call : m_groupCalls.FindWithTwins(alarm.GetParamGuid(param::WorkCallGuid)))
        call->MarkTaken(alarm.GetParam(param::AgentExt), m_settings.GetServerTime());
}

void CallCenter::OnWorkCallClosed(const CTelegram& alarm)
{
    for (const CallPtr& call : m_groupCalls.FindWithTwins(alarm.GetParamGuid(param::WorkCallGuid)))
        m_groupCalls.Remove(call);
}

void CallCenter::OnTimeSyncReply(const CTelegram& reply)
{
    const std::optional<DateTime> sent = reply.GetParamDate(param::TimeStamp);
    const std::optional<DateTime> serverTime = reply.GetParamDate(param::ServTimeStamp);
    if (sent && serverTime)
        m_settings.SetServerTimeOffset(*serverTime - (*sent + (Clock::Now() - *sent) / 2));
}

void CallCenter::OnLoggedOn()
{
    for (const LinePtr& line : m_lines.Lines())
        line->calls.TakeLive();
    for (const CallPtr& call : m_myCalls.TakeLive())
        emit CallForgotten(call);
    SendRegisterExt();
}

std::vector<CallPtr> CallCenter::LiveOwnCalls() const
{
    std::vector<CallPtr> calls = m_myCalls.Calls();
    std::erase_if(calls, [this](const CallPtr& call) { return call->IsEnded() || !IsOwnExt(*call); });
    return calls;
}

void CallCenter::SendRegisterExt()
{
    m_link.Send(LineCommand(Code::RegisterExtension));

    CTelegram timeSync = CTelegram::Command(Code::TimeSync, Module::CallCentre, Module::Manager);
    timeSync.SetParamDate(param::TimeStamp, Clock::Now());
    m_link.Send(timeSync);
}

CTelegram CallCenter::LineCommand(Code code) const
{
    CTelegram command = CTelegram::Command(code, Module::CallCentre, Module::Manager);
    command.SetParam(param::OwnExt, m_settings.Options().ownExt);
    return command;
}

void CallCenter::SendCallCommand(Code code, const CallPtr& call)
{
    if (!call)
        return;
    CTelegram command = LineCommand(code);
    command.SetParam(param::CallGuid, call->GetGuid());
    m_link.Send(command);
}

} // namespace velmora::phone
