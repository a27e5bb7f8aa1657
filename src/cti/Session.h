#pragma once

#include "cti/SimpleXmlProtocol.h"
#include "cti/Telegram.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>
#include <span>

class QTcpSocket;

namespace velmora::cti {

class CTelegramHandler;
class ModuleRegistry;

/// One connection between the telephony server and a client, on the event loop of its thread. It never blocks.
///
/// Incoming messages go in order to the module that they name, and every request is answered. A peer that does not
/// speak the protocol, or leaves `MaxQueueLength` messages unread, is disconnected.
class CSession : public QObject
{
    Q_OBJECT

public:
    static constexpr std::size_t MaxQueueLength = 2000;

    /// The registry must outlive the session.
    explicit CSession(const ModuleRegistry& modules, QObject* parent = nullptr);
    ~CSession() override;

    /// Takes over an accepted connection.
    void Open(std::unique_ptr<QTcpSocket> socket);
    /// Gives up any earlier connection and begins a new one. `Opened` or `Closed` follows within ten seconds.
    void Open(const QString& host, quint16 port);
    /// Ends the connection or the attempt; what the network has not taken yet is lost. No signal follows.
    void Close();

    bool IsOpen() const { return m_open; }
    /// From 1, unique in the process.
    int GetId() const { return m_id; }
    /// "UNDEFINED" before the first connection.
    const QString& GetPeerAddress() const { return m_peerAddress; }

    /// Sends an outgoing message, or drops it when the session is not open; delivers any other to its module.
    void Post(CTelegram telegram);
    /// Sends one outgoing message to many, encoding it once.
    static void Broadcast(std::span<CSession* const> sessions, CTelegram telegram);

    /// For a handler whose work goes on after it has returned: its reply, and the peer's further messages, wait for
    /// `Resume`. Sending goes on meanwhile.
    void Suspend() { m_suspended = true; }
    void Resume();

signals:
    /// The connection to the server stands.
    void Opened();
    /// The connection ended or could not be made. Comes from the event loop, after the last message was handled.
    void Closed(const QString& reason);

private:
    struct Unsent
    {
        CTelegram telegram;
        qint64 size;
    };

    void Attach(std::unique_ptr<QTcpSocket> socket);
    void OnConnected();
    void OnLost();
    void Fail(const QString& reason);

    void Receive();
    bool ReadBlock();
    void Dispatch(const CTelegram& telegram);
    void Deliver(CTelegramHandler& handler, const CTelegram& telegram, CTelegram& reply) const;

    void Send(const CTelegram& telegram, const QByteArray& bytes);
    void OnBytesWritten(qint64 count);
    void Log(const QString& text, int code = 0) const;

    const ModuleRegistry& m_modules;
    const int m_id;
    /// A child, so that it can be let go from inside its own signals.
    QTcpSocket* m_socket = nullptr;
    QTimer m_connectTimer;
    bool m_open = false;
    QString m_peerAddress = "UNDEFINED";
    quint16 m_peerPort = 0;
    /// Set from the end of the connection until `Closed` has told it.
    std::optional<QString> m_closeReason;

    CSimpleXmlProtocol m_protocol;
    /// How many more bytes the peer may spoil before its next whole message.
    qsizetype m_garbageAllowance = 0;
    std::deque<CTelegram> m_unhandled;
    bool m_receiving = false;
    bool m_suspended = false;
    std::optional<CTelegram> m_suspendedReply;

    std::deque<Unsent> m_unsent;
    std::size_t m_warningThreshold = 50;
};

} // namespace velmora::cti
