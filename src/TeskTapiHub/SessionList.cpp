#include "TeskTapiHub/SessionList.h"

#include "common/Exception.h"
#include "common/FileLogger.h"

#include <QTcpSocket>

#include <sys/socket.h>

#include <utility>

namespace velmora::hub {

using cti::CSession;
using cti::CTelegram;

CSessionList::CSessionList(const cti::ModuleRegistry& modules)
    : m_modules(modules)
{
    m_server.setListenBacklogSize(SOMAXCONN);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] { Accept(); });
    QObject::connect(&m_server, &QTcpServer::acceptError, [this] {
        LogMessage(ManagerLogSource, m_server.errorString());
        QTimer::singleShot(1s, &m_server, &QTcpServer::resumeAccepting);
    });
}

CSessionList::~CSessionList()
{
    if (m_server.isListening())
        LogMessage(ManagerLogSource, u"Сервер прекратил прием входящих соединений.");
}

void CSessionList::Listen(const QString& host, int port)
{
    const QHostAddress address(host);
    const bool isValid =
        address.protocol() == QAbstractSocket::IPv4Protocol && port > 0 && std::in_range<quint16>(port);
    if (!isValid || !m_server.listen(address, port))
        throw VLMCommonException(QString("Ошибка открытия порта %1 на адресе %2").arg(port).arg(host));
    LogMessage(ManagerLogSource,
               QString("Сервер начал прием входящих соединений (Хост - %1, порт - %2).").arg(host).arg(port));
}

void CSessionList::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
    {
        auto* session = new CSession(m_modules, &m_server);
        session->Open(std::unique_ptr<QTcpSocket>(socket));
        m_clients[session->GetId()].session = session;
        QObject::connect(session, &CSession::Closed, [this, session] {
            Remove(session->GetId());
            session->deleteLater();
        });
        LogMessage(ManagerLogSource, QString("Открыта сессия для адреса %1.").arg(session->GetPeerAddress()));

        CTelegram request = CTelegram::Command(cti::Code::LoginRequest, cti::Module::Manager, cti::Module::Manager);
        request.SetParamInt(cti::param::SessionId, session->GetId());
        session->Post(request);
    }
}

Client* CSessionList::Find(int sessionId)
{
    const auto found = m_clients.find(sessionId);
    return found == m_clients.end() ? nullptr : &found->second;
}

void CSessionList::Broadcast(const CTelegram& telegram)
{
    std::vector<CSession*> sessions;
    for (const auto& [id, client] : m_clients)
    {
        if (client.user)
            sessions.push_back(client.session);
    }
    CSession::Broadcast(sessions, telegram);
}

} // namespace velmora::hub
