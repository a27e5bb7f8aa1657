#include "phone/support/ScriptedServer.h"

#include "common/Clock.h"
#include "common/Text.h"
#include "support/Support.h"

#include <QTcpSocket>

#include <stdexcept>

namespace velmora::test {

namespace param = cti::param;
using cti::Code;
using cti::CTelegram;
using cti::Module;

CallEvent CallEvent::Ringing(const QString& ext, const QString& number)
{
    return {.guid = NewGuid(), .ext = ext, .number = number, .offered = Clock::Now()};
}

CallEvent& CallEvent::Connect()
{
    state = CallState::Connected;
    connected = Clock::Now();
    return *this;
}

CallEvent& CallEvent::End()
{
    state = CallState::Disconnected;
    disconnected = Clock::Now();
    return *this;
}

CTelegram CallEvent::ToTelegram() const
{
    CTelegram event = CTelegram::Alarm(Code::CallEvent, Module::Manager, Module::CallCentre);
    event.SetParam(param::CallGuid, guid);
    event.SetParamInt(param::CallState, state);
    event.SetParamInt(param::Origin, origin);
    event.SetParam(param::Ext, ext);
    event.SetParam(param::DialNumber, number);
    event.SetParam(param::CalledIdNumber, calledNumber);
    event.SetParam(param::AddressName, line.isEmpty() ? "EXT " + ext : line);
    event.SetParamInt(param::IsCo, line.startsWith("CO"));
    event.SetParamDate(param::OfferTime, offered);
    event.SetParamDate(param::ConnectTime, connected);
    event.SetParamDate(param::DisconnectTime, disconnected);
    for (const auto& [name, value] : params)
        event.SetParam(name, value);
    return event;
}

ScriptedServer::ScriptedServer()
    : CTelegramHandler(Module::Manager)
{
    m_modules.RegisterTelegramHandler(*this);
    QObject::connect(&m_listener, &QTcpServer::newConnection, [this] { Accept(); });
    if (!m_listener.listen(QHostAddress::LocalHost))
        throw std::runtime_error("no loopback port");
}

void ScriptedServer::Send(Code alarm, std::initializer_list<std::pair<QStringView, QString>> params)
{
    CTelegram telegram = CTelegram::Alarm(alarm, Module::Manager, Module::CallCentre);
    for (const auto& [name, value] : params)
        telegram.SetParam(name, value);
    Send(telegram);
}

std::vector<CTelegram> ScriptedServer::Take()
{
    // The reply to anything comes after all that the client has sent before.
    Send(Code::None, {});
    return std::exchange(m_received, {});
}

void ScriptedServer::Accept()
{
    m_session = std::make_unique<cti::CSession>(m_modules);
    m_session->Open(std::unique_ptr<QTcpSocket>(m_listener.nextPendingConnection()));
    CTelegram request = CTelegram::Command(Code::LoginRequest, Module::Manager, Module::Manager);
    request.SetParamInt(param::SessionId, m_session->GetId());
    m_session->Post(request);
}

void ScriptedServer::Send(const CTelegram& alarm)
{
    m_session->Post(alarm);
    if (!WaitUntil([&] { return m_acknowledged == alarm.GetSequenceNo(); }))
        throw std::runtime_error("the client does not answer");
}

void ScriptedServer::OnCommandRequest(const CTelegram& request, CTelegram& reply)
{
    m_received.push_back(request);
    if (request.GetCode() == Code::TimeSync)
    {
        reply.SetParam(param::TimeStamp, request.GetParam(param::TimeStamp));
        reply.SetParamDate(param::ServTimeStamp, Clock::Now() + clockAhead);
    }
}

void ScriptedServer::OnCommandResponse(const CTelegram& response)
{
    if (response.GetCode() != Code::LoginRequest || !answersLogin)
        return;
    login = response;
    CTelegram result = CTelegram::Command(Code::LoginResult, Module::Manager, Module::Manager);
    result.SetParamInt(param::AccessGranted, refusal.isEmpty());
    result.SetParam(param::ErrorMessage, refusal);
    result.SetParam(param::OwnExt, assignedExt);
    m_session->Post(result);
}

void ScriptedServer::OnAlarmRequest(const CTelegram& request, CTelegram& /*reply*/)
{
    m_received.push_back(request);
}

void ScriptedServer::OnAlarmResponse(const CTelegram& response)
{
    m_acknowledged = response.GetSequenceNo();
}

QStringList Describe(const std::vector<CTelegram>& telegrams, std::initializer_list<QStringView> params)
{
    QStringList lines;
    for (const CTelegram& telegram : telegrams)
    {
        QString line = telegram.GetParam(param::CommandCode);
        for (const QStringView name : params)
        {
            if (telegram.HasParam(name))
                line += ' ' + name.toString() + '=' + telegram.GetParam(name);
        }
        lines << line;
    }
    return lines;
}

} // namespace velmora::test
