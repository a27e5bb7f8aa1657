#include "platform/telephony/asterisk/AmiConnection.h"

#include "common/Exception.h"
#include "common/FileLogger.h"

namespace velmora {
namespace {

constexpr auto TickPeriod = 250ms;
constexpr auto RetryPause = 1s;
/// Exchanges ban an address that keeps trying a wrong secret.
constexpr auto RefusalPause = 30s;
constexpr auto PingAfter = 10s;
constexpr auto SilenceLimit = 20s;
constexpr auto GiveUpAfter = 10s;

} // namespace

AmiConnection::AmiConnection(const AsteriskSettings& settings)
    : m_settings(settings)
{
    connect(&m_socket, &QTcpSocket::connected, this, &AmiConnection::LogIn);
    connect(&m_socket, &QTcpSocket::readyRead, this, &AmiConnection::Receive);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &AmiConnection::OnError);
    connect(&m_timer, &QTimer::timeout, this, &AmiConnection::OnTick);
    m_timer.start(TickPeriod);
    QTimer::singleShot(0, this, &AmiConnection::OnTick);
}

AmiConnection::~AmiConnection()
{
    m_socket.disconnect(this);
}

void AmiConnection::RequireLogin() const
{
    if (m_state != State::Up)
        throw VLMCommonException("Нет соединения с АТС.");
}

QString AmiConnection::Ask(AmiMessage action, Callback onResponse)
{
    RequireLogin();
    return Write(std::move(action), std::move(onResponse));
}

QString AmiConnection::Run(AmiMessage action, Callback onResponse, Refusal refused)
{
    const QString name = action.Get(u"Action");
    return Ask(std::move(action), [name, onResponse = std::move(onResponse),
                                   refused = std::move(refused)](const AmiMessage& response) {
        if (!response.IsSuccess())
        {
            const QString reason = QString("АТС не выполнила команду %1: %2").arg(name, response.Get(u"Message"));
            refused ? refused(reason) : LogMessage(AsteriskLogSource, reason);
        }
        if (onResponse)
            onResponse(response);
    });
}

QString AmiConnection::Write(AmiMessage action, Callback onResponse)
{
    QString id = QString::number(++m_lastActionId);
    action.Add("ActionID", id);
    m_socket.write(action.ToBytes());
    if (onResponse)
        m_callbacks.emplace(id, std::move(onResponse));
    return id;
}

void AmiConnection::OnTick()
{
    const Clock::Tick now = Clock::Monotonic();
    if (m_lostAt && now - *m_lostAt >= GiveUpAfter)
    {
        m_lostAt.reset();
        emit GivenUp(m_lostAlive);
    }

    if (m_state == State::Down)
    {
        if (now < m_nextAttempt)
            return;
        m_state = State::LoggingIn;
        m_lastHeard = now;
        m_socket.abort();
        m_socket.connectToHost(m_settings.host, m_settings.port);
    }
    else if (now - m_lastHeard >= SilenceLimit && (m_pinged || m_state == State::LoggingIn))
    {
        Drop("АТС не отвечает.", RetryPause);
    }
    else if (now - m_lastHeard >= PingAfter && m_state == State::Up && !m_pinged)
    {
        m_pinged = true;
        m_lastHeard = now - PingAfter;
        Ask({{"Action", "Ping"}});
    }
}

void AmiConnection::LogIn()
{
    m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_reader = {};
    const auto onResponse = [this](const AmiMessage& response) {
        if (!response.IsSuccess())
            return Drop(QString("АТС отклонила вход: %1").arg(response.Get(u"Message")), RefusalPause);
        m_state = State::Up;
        m_lostAt.reset();
        m_lastFailure.clear();
        LogMessage(AsteriskLogSource, u"Соединение с АТС установлено.", 0, m_settings.host, m_settings.port);
        emit LoggedIn();
    };
    try
    {
        Write({{"Action", "Login"}, {"Username", m_settings.login}, {"Secret", m_settings.secret}}, onResponse);
    }
    catch (const VLMCommonException& error)
    {
        Drop(error.GetMessage(), RefusalPause);
    }
}

void AmiConnection::Receive()
{
    m_lastAlive = CallMoment::Now();
    m_lastHeard = m_lastAlive.tick;
    m_pinged = false;
    const auto messages = m_reader.Read(m_socket.readAll());
    if (!messages)
        return Drop("Ответ не похож на протокол AMI.", RefusalPause);
    for (const AmiMessage& message : *messages)
    {
        try
        {
            Deliver(message);
        }
        catch (const std::exception& error)
        {
            LogError(AsteriskLogSource, error);
        }
    }
}

void AmiConnection::Deliver(const AmiMessage& message)
{
    if (!message.Get(u"Event").isEmpty())
        emit EventReceived(message);
    else if (const Callback callback = m_callbacks.take(message.Get(u"ActionID")))
        callback(message);
}

void AmiConnection::OnError(QAbstractSocket::SocketError error)
{
    // A killed exchange's system closes the link for it, so the exchange lived until then.
    if (error == QAbstractSocket::RemoteHostClosedError)
        m_lastAlive = CallMoment::Now();
    Drop(m_socket.errorString(), RetryPause);
}

void AmiConnection::Drop(const QString& reason, seconds pause)
{
    if (m_state == State::Down)
        return;
    if (m_state == State::Up)
    {
        m_lostAt = Clock::Monotonic();
        m_lostAlive = m_lastAlive;
    }
    m_state = State::Down;
    m_nextAttempt = Clock::Monotonic() + pause;
    m_callbacks.clear();
    m_socket.abort();
    if (std::exchange(m_lastFailure, reason) != reason)
        LogMessage(AsteriskLogSource, "Нет соединения с АТС. " + reason, 0, m_settings.host, m_settings.port);
}

} // namespace velmora
