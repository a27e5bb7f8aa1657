#pragma once

#include "common/Clock.h"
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
    /// The same for a command: a refusal is logged.
    QString Run(AmiMessage action, Callback onResponse = {});

signals:
    void LoggedIn();
    void EventReceived(const AmiMessage& event);
    /// The exchange has been out of reach for too long to assume that its calls go on. Once in an outage.
    void GivenUp();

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
    Clock::Tick m_lastHeard;
    bool m_pinged = false;
    std::optional<Clock::Tick> m_lostAt;
    /// So that a lasting outage is logged once.
    QString m_lastFailure;
};

} // namespace velmora
