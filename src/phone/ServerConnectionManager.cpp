#include "phone/ServerConnectionManager.h"

#include "common/FileLogger.h"
#include "phone/ClientSettings.h"

namespace velmora::phone {
namespace {

namespace param = cti::param;

/// What an operator's client calls itself at login.
constexpr int OperatorAppType = 3;

} // namespace

CServerConnectionManager::CServerConnectionManager(ClientSettings& settings, milliseconds loginLimit)
    : CTelegramHandler(cti::Module::Manager)
    , m_settings(settings)
    , m_host(settings.Options().serverHost)
    , m_port(static_cast<quint16>(settings.Options().serverPort))
{
    m_modules.RegisterTelegramHandler(*this);
    m_loginTimer.setSingleShot(true);
    m_loginTimer.setInterval(loginLimit);
    connect(&m_loginTimer, &QTimer::timeout, this,
            [this] { Disconnect("Не удалось подключится к серверу - таймаут"); });
    connect(&m_session, &cti::CSession::Closed, this, &CServerConnectionManager::Disconnect);
}

void CServerConnectionManager::Connect()
{
    if (m_state != State::Down)
        return;
    m_state = State::LoggingOn;
    m_loginTimer.start();
    m_session.Open(m_host, m_port);
}

void CServerConnectionManager::Send(cti::CTelegram telegram)
{
    if (!IsConnected())
        return;
    telegram.SetParamInt(param::SessionId, m_sessionId);
    m_session.Post(std::move(telegram));
}

void CServerConnectionManager::OnCommandRequest(const cti::CTelegram& request, cti::CTelegram& reply)
{
    if (request.GetCode() == cti::Code::LoginRequest)
        OnLoginRequest(request, reply);
    else if (request.GetCode() == cti::Code::LoginResult)
        OnLoginResult(request);
}

void CServerConnectionManager::OnLoginRequest(const cti::CTelegram& request, cti::CTelegram& reply)
{
    m_sessionId = request.GetParamInt(param::SessionId);
    reply.SetParamInt(param::AppType, OperatorAppType);
    // Read anew each time, so that the link comes back after the operator has changed the password.
    reply.SetParam(param::Login, m_settings.ConnectionManager().Login());
    reply.SetParam(param::Password, m_settings.ConnectionManager().Password());
}

void CServerConnectionManager::OnLoginResult(const cti::CTelegram& result)
{
    if (!result.GetParamBool(param::AccessGranted))
    {
        Disconnect(result.GetParam(param::ErrorMessage));
        return;
    }

    if (const QString ext = result.GetParam(param::OwnExt); !ext.isEmpty())
        m_settings.AssignOwnExt(ext);
    m_loginTimer.stop();
    m_state = State::LoggedOn;
    m_outageLogged = false;
    emit LoggedOn();
}

void CServerConnectionManager::Disconnect(const QString& reason)
{
    m_loginTimer.stop();
    m_session.Close();
    if (!std::exchange(m_outageLogged, true))
        LogMessage(u"ServerConnectionManager", reason);
    if (std::exchange(m_state, State::Down) == State::LoggingOn)
        emit ConnectFailed(reason);
}

} // namespace velmora::phone
