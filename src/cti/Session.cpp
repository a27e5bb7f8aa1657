#include "cti/Session.h"

#include "common/FileLogger.h"
#include "cti/TelegramHandler.h"

#include <QScopedValueRollback>
#include <QTcpSocket>

#include <array>
#include <atomic>
#include <map>
#include <utility>

namespace velmora::cti {
namespace {

constexpr QStringView LogSource = u"Session";
constexpr int DecodingError = 7;
constexpr int NoHandlerError = 12;
constexpr auto ConnectTimeout = 10s;
constexpr qint64 ReadAhead = 8 * CSimpleXmlProtocol::MaxMessageSize;

int TakeSessionId()
{
    static std::atomic<int> counter = 0;
    return ++counter;
}

QString NoHandlerText(const CTelegram& telegram)
{
    static const std::map<Kind, QString> texts = {
        {Kind::CommandRequest, "Полученная команда не обработана, т.к. не найден указанный обработчик (#%1)."},
        {Kind::AlarmRequest, "Полученное сообщение не обработано, т.к. не найден указанный обработчик (#%1)."},
        {Kind::CommandResponse, "Ответ на команду не может быть доставлен, т.к. не найден указанный обработчик (#%1)."},
        {Kind::AlarmResponse, "Ответ на сообщение не может быть доставлен, т.к. не найден указанный обработчик (#%1)."},
    };
    return texts.at(telegram.GetKind()).arg(static_cast<unsigned>(telegram.GetParamInt(param::ReceiverModuleId)));
}

} // namespace

CSession::CSession(const ModuleRegistry& modules, QObject* parent)
    : QObject(parent)
    , m_modules(modules)
    , m_id(TakeSessionId())
{
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] { Fail("Ошибка открытия сокета.\t(Сервер не отвечает)"); });
}

CSession::~CSession()
{
    if (m_open)
        m_socket->flush();
    if (!m_unhandled.empty() || !m_unsent.empty())
        Log("Сессия удалена, но очередь телеграм не пустая:");
    for (const CTelegram& telegram : m_unhandled)
        LogTelegram(telegram);
    for (const Unsent& unsent : m_unsent)
        LogTelegram(unsent.telegram);
    Close();
}

void CSession::Open(std::unique_ptr<QTcpSocket> socket)
{
    Attach(std::move(socket));
    OnConnected();
}

void CSession::Open(const QString& host, quint16 port)
{
    Attach(std::make_unique<QTcpSocket>());
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        OnConnected();
        emit Opened();
    });
    m_connectTimer.start(ConnectTimeout);
    m_socket->connectToHost(host, port);
}

void CSession::Close()
{
    m_connectTimer.stop();
    if (QTcpSocket* socket = std::exchange(m_socket, nullptr))
    {
        socket->disconnect(this);
        if (m_open)
            socket->flush();
        socket->abort();
        socket->deleteLater();
    }
    m_open = false;
    m_closeReason.reset();
    m_protocol = {};
    m_garbageAllowance = 0;
    m_unhandled.clear();
    m_unsent.clear();
    m_suspended = false;
    m_suspendedReply.reset();
}

void CSession::Attach(std::unique_ptr<QTcpSocket> socket)
{
    Close();
    m_socket = socket.release();
    m_socket->setParent(this);
    m_socket->setReadBufferSize(ReadAhead);
    connect(m_socket, &QTcpSocket::readyRead, this, &CSession::Receive);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &CSession::OnBytesWritten);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &CSession::OnLost);
}

void CSession::OnConnected()
{
    m_connectTimer.stop();
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_peerAddress = m_socket->peerAddress().toString();
    m_peerPort = m_socket->peerPort();
    m_open = true;
}

void CSession::OnLost()
{
    const QString reason = m_socket->errorString();
    while (m_open && ReadBlock())
        continue;
    Fail(m_open ? reason : QString("Ошибка открытия сокета.\t(%1)").arg(reason));
}

void CSession::Fail(const QString& reason)
{
    if (m_closeReason)
        return;
    m_connectTimer.stop();
    m_open = false;
    m_closeReason = reason;
    m_socket->disconnect(this);
    QMetaObject::invokeMethod(this, &CSession::Receive, Qt::QueuedConnection);
}

void CSession::Post(CTelegram telegram)
{
    if (telegram.GetDirection() == Direction::Outgoing)
        return Broadcast(std::array{this}, std::move(telegram));
    m_unhandled.push_back(std::move(telegram));
    QMetaObject::invokeMethod(this, &CSession::Receive, Qt::QueuedConnection);
}

void CSession::Broadcast(std::span<CSession* const> sessions, CTelegram telegram)
{
    telegram.SetParamInt(param::AppId, 0);
    if (const auto bytes = CSimpleXmlProtocol::Encode(telegram))
    {
        for (CSession* session : sessions)
            session->Send(telegram, *bytes);
    }
}

void CSession::Resume()
{
    m_suspended = false;
    if (auto reply = std::exchange(m_suspendedReply, std::nullopt))
        Post(std::move(*reply));
    QMetaObject::invokeMethod(this, &CSession::Receive, Qt::QueuedConnection);
}

void CSession::Receive()
{
    if (m_receiving)
        return;
    {
        const QScopedValueRollback receiving(m_receiving, true);
        while (!m_suspended && (!m_unhandled.empty() || (m_open && ReadBlock())))
        {
            if (m_unhandled.empty())
                continue;
            const CTelegram telegram = std::move(m_unhandled.front());
            m_unhandled.pop_front();
            Dispatch(telegram);
        }
    }
    if (m_closeReason && !m_suspended)
    {
        const QString reason = *m_closeReason;
        Close();
        emit Closed(reason);
    }
}

bool CSession::ReadBlock()
{
    if (m_socket->bytesAvailable() == 0)
        return false;
    const QByteArray block = m_socket->read(CSimpleXmlProtocol::MaxMessageSize);
    std::vector<CTelegram> decoded;
    const auto result = m_protocol.Decode(block, decoded);
    for (CTelegram& telegram : decoded)
    {
        telegram.SetParamInt(param::SessionId, m_id);
        m_unhandled.push_back(std::move(telegram));
        m_garbageAllowance = 2 * CSimpleXmlProtocol::MaxMessageSize;
    }
    if (result != CSimpleXmlProtocol::Result::Ok)
    {
        const QString text = "Ошибка при раскодировании принятого сообщения.";
        Log(text, DecodingError);
        m_garbageAllowance -= block.size();
        if (m_garbageAllowance < 0 || result == CSimpleXmlProtocol::Result::TooLong)
            Fail(text);
    }
    return !block.isEmpty();
}

void CSession::Dispatch(const CTelegram& telegram)
{
    if (telegram.GetKind() == Kind::None)
        return;
    const bool isRequest = telegram.GetKind() == Kind::CommandRequest || telegram.GetKind() == Kind::AlarmRequest;
    CTelegram reply;
    if (isRequest)
        reply.InitReply(telegram, Direction::Outgoing);

    if (auto* handler = m_modules.FindTelegramHandler(telegram.GetParamEnum<Module>(param::ReceiverModuleId)))
    {
        Deliver(*handler, telegram, reply);
    }
    else
    {
        const QString text = NoHandlerText(telegram);
        reply.SetParamInt(param::CommandResult, 1);
        reply.SetParam(param::ErrorMessage, text);
        Log(text, isRequest ? NoHandlerError : 0);
    }

    if (isRequest && m_suspended)
        m_suspendedReply = std::move(reply);
    else if (isRequest)
        Post(std::move(reply));
}

void CSession::Deliver(CTelegramHandler& handler, const CTelegram& telegram, CTelegram& reply) const
{
    try
    {
        switch (telegram.GetKind())
        {
        case Kind::CommandRequest:
            return handler.OnCommandRequest(telegram, reply);
        case Kind::AlarmRequest:
            return handler.OnAlarmRequest(telegram, reply);
        case Kind::CommandResponse:
            return handler.OnCommandResponse(telegram);
        case Kind::AlarmResponse:
            return handler.OnAlarmResponse(telegram);
        case Kind::None:
            return;
        }
    }
    catch (const std::exception& error)
    {
        LogError(LogSource, error, m_peerAddress, m_peerPort);
    }
}

void CSession::Send(const CTelegram& telegram, const QByteArray& bytes)
{
    if (!m_open)
        return;
    m_unsent.push_back({telegram, bytes.size()});
    m_socket->write(bytes);

    // Only what the network refuses to take is a backlog.
    if (m_unsent.size() >= m_warningThreshold)
        m_socket->flush();
    if (m_unsent.size() < m_warningThreshold && m_unsent.size() < MaxQueueLength)
        return;
    const QString warning =
        QString("Предупреждение - для сессии %1 в очереди %2 сообщений.").arg(m_peerAddress).arg(m_unsent.size());
    Log(warning);
    m_warningThreshold += 10;
    if (m_unsent.size() >= MaxQueueLength)
    {
        Log("Сессия закрыта: другая сторона не принимает сообщения.");
        Fail(warning);
    }
}

void CSession::OnBytesWritten(qint64 count)
{
    while (!m_unsent.empty() && m_unsent.front().size <= count)
    {
        count -= m_unsent.front().size;
        m_unsent.pop_front();
    }
    if (!m_unsent.empty())
        m_unsent.front().size -= count;
}

void CSession::Log(const QString& text, int code) const
{
    LogMessage(LogSource, text, code, m_peerAddress, m_peerPort);
}

} // namespace velmora::cti
