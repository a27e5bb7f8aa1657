#pragma once

#include "cti/Session.h"
#include "cti/TelegramHandler.h"

#include <QObject>
#include <QTimer>

namespace velmora::phone {

class ClientSettings;

/// The client's link to the telephony server: it connects, logs on and sends. Nothing here blocks.
class CServerConnectionManager : public QObject, private cti::CTelegramHandler
{
    Q_OBJECT

public:
    /// Keeps the server's address that the settings have now. It logs on as the settings' user does to the database.
    explicit CServerConnectionManager(ClientSettings& settings, milliseconds loginLimit = 30s);

    /// Begins an attempt, unless one is running or the link is up. `LoggedOn` or `ConnectFailed` ends it.
    void Connect();
    /// The server has granted access, and the connection still stands.
    bool IsConnected() const { return m_state == State::LoggedOn; }
    /// A message given while the link is down is dropped, not kept for later.
    void Send(cti::CTelegram telegram);

    /// Where the receivers of the server's messages register.
    cti::ModuleRegistry& Modules() { return m_modules; }

signals:
    void LoggedOn();
    void ConnectFailed(const QString& reason);

private:
    enum class State
    {
        Down,
        LoggingOn,
        LoggedOn,
    };

    void OnCommandRequest(const cti::CTelegram& request, cti::CTelegram& reply) override;
    void OnLoginRequest(const cti::CTelegram& request, cti::CTelegram& reply);
    void OnLoginResult(const cti::CTelegram& result);
    void Disconnect(const QString& reason);

    ClientSettings& m_settings;
    const QString m_host;
    const quint16 m_port;
    cti::ModuleRegistry m_modules;
    cti::CSession m_session{m_modules};
    QTimer m_loginTimer;
    State m_state = State::Down;
    int m_sessionId = 0;
    /// An outage is logged once, however often the watchdog tries.
    bool m_outageLogged = false;
};

} // namespace velmora::phone
