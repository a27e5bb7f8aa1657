#pragma once

#include "platform/telephony/Telephony.h"
#include "platform/telephony/asterisk/AmiMessage.h"
#include "platform/telephony/asterisk/AsteriskSettings.h"

#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace velmora {

inline constexpr QStringView AsteriskLogSource = u"Asterisk";

/// A manager session with the exchange that keeps itself logged in, through outages and silent links.
class AmiConnection : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(const AmiMessage& response)>;

    /// Connects once the event loop runs.
    explicit AmiConnection(const AsteriskSettings& settings);
    ~AmiConnection() override;

    /// Throws unless the session is logged in.
    void RequireLogin() const;
    /// Sends an action and gives its ActionID; throws as `RequireLogin` and `ToBytes` do. The callback gets the
    /// response, unless the link is lost first.
    QString Ask(AmiMessage action, Callback onResponse = {});
    /// The same for a command: a refusal goes to `refused`, or without one to the log, before the callback gets the
    /// response.
    QString Run(AmiMessage action, Callback onResponse = {}, Refusal refused = {});
    /// The last moment of the session lost last at which the exchange was known to be alive, as `GivenUp` tells it.
    const CallMoment& LostAlive() const { return m_lostAlive; }

signals:
    void LoggedIn();
    void EventReceived(const AmiMessage& event);
    /// The exchange has been out of reach for too long to assume that its calls go on. Once in an outage. `lastAlive`
    /// is the last moment of the session at which the exchange was known to be alive: when it last said anything, or
    /// closed the link.
    void GivenUp(const CallMoment& lastAlive);

private:
    enum class State
    {
        Down,
        LoggingIn,
        Up,
    };

    void OnTick();
    void LogIn();
    void Receive();
    void Deliver(const AmiMessage& message);
    void OnError(QAbstractSocket::SocketError error);
    void Drop(const QString& reason, seconds pause);
    QString Write(AmiMessage action, Callback onResponse);

    const AsteriskSettings& m_settings;
    QTcpSocket m_socket;
    QTimer m_timer;
    AmiReader m_reader;
    State m_state = State::Down;
    qint64 m_lastActionId = 0;
    QHash<QString, Callback> m_callbacks;

    Clock::Tick m_nextAttempt = Clock::Monotonic();
    /// For the keep-alive, which moves it back to the last word when it asks for a new one.
    Clock::Tick m_lastHeard;
    bool m_pinged = false;
    CallMoment m_lastAlive = CallMoment::Now();
    std::optional<Clock::Tick> m_lostAt;
    /// Of the session that was lost.
    CallMoment m_lostAlive = m_lastAlive;
    /// So that a lasting outage is logged once.
    QString m_lastFailure;
};

} // namespace velmora
