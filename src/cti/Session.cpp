#include "cti/Session.h"

#include "common/FileLogger.h"
#include "cti/TelegramHandler.h"

#include <QScopedValueRollback>
#include <QTcpSocket>

#include <array>
#include <atomic>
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

QString NoHandlerText(const char* whatFailed, Module module)
{
    return QString("%1, т.к. не найден указанный обработчик (#%2).").arg(whatFailed).arg(static_cast<unsigned>(module));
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
    if (telegram.GetKind() == Kind::CommandRequest || telegram.GetKind() == Kind::AlarmRequest)
        DispatchRequest(telegram);
    else
        DispatchResponse(telegram);
}

void CSession::DispatchRequest(const CTelegram& request)
{
    const bool isAlarm = request.GetKind() == Kind::AlarmRequest;
    const auto module = request.GetParamEnum<Module>(param::ReceiverModuleId);
    CTelegram reply;
    reply.InitReply(request, Direction::Outgoing);

    if (CTelegramHandler* handler = m_modules.FindTelegramHandler(module))
    {
        try
        {
            isAlarm ? handler->OnAlarmRequest(request, reply) : handler->OnCommandRequest(request, reply);
        }
        catch (const std::exception& error)
        {
            LogError(LogSource, error, m_peerAddress, m_peerPort);
        }
    }
    else
    {
        const QString text =
            NoHandlerText(isAlarm ? "Полученное сообщение не обработано" : "Полученная команда не обработана", module);
        reply.SetParamInt(param::CommandResult, 1);
        reply.SetParam(param::ErrorMessage, text);
        Log(text, NoHandlerError);
    }

    if (m_suspended)
        m_suspendedReply = std::move(reply);
    else
        Post(std::move(reply));
}

void CSession::DispatchResponse(const CTelegram& response)
{
    const bool isAlarm = response.GetKind() == Kind::AlarmResponse;
    const auto module = response.GetParamEnum<Module>(param::ReceiverModuleId);
    CTelegramHandler* handler = m_modules.FindTelegramHandler(module);
    if (!handler)
    {
        return Log(NoHandlerText(isAlarm ? "Ответ на сообщение не может быть доставлен"
                                         : "Ответ на команду не может быть доставлен",
                                 module));
    }
    try
    {
        isAlarm ? handler->OnAlarmResponse(response) : handler->OnCommandResponse(response);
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
