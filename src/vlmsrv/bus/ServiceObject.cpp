#include "vlmsrv/bus/ServiceObject.h"

#include "common/Exception.h"
#include "tools/base/VLMUser.h"
#include "vlmsrv/VLMService.h"
#include "vlmsrv/bus/ConnectionObjects.h"

namespace velmora::server {

ServiceObject::ServiceObject(VLMService& service, const QDBusConnection& peer)
    : m_service(service)
    , m_peer(peer)
{
    m_peer.registerObject(ServicePath, this, QDBusConnection::ExportAllSlots);
}

ServiceObject::~ServiceObject()
{
    LeaveSeat();
    QDBusConnection::disconnectFromPeer(m_peer.name());
}

bool ServiceObject::Init()
{
    emit SeatWanted();
    return Attempt([this] { m_service.Init(); });
}

bool ServiceObject::IsLoggedIn() const
{
    return m_service.IsLoggedIn();
}

QString ServiceObject::GetLastError() const
{
    if (!m_lastError.isEmpty())
        return m_lastError;
    return m_service.IsLoggedIn() ? "Неопределенная ошибка." : NotInitializedText;
}

bool ServiceObject::Connect(const QString& login, const QString& password)
{
    emit SeatWanted();
    return Attempt([&] {
        m_service.Connect(login, password);
        m_hasSeat = true;
        PublishConnections();
    });
}

void ServiceObject::Disconnect()
{
    if (RequireSeat())
        LeaveSeat();
}

bool ServiceObject::Start()
{
    return Control([this] { m_service.Start(); });
}

bool ServiceObject::Stop()
{
    return Control([this] { m_service.Stop(); });
}

bool ServiceObject::Restart()
{
    return Control([this] { m_service.Restart(); });
}

QList<ConnectionState> ServiceObject::DevConnections() const
{
    QList<ConnectionState> states;
    if (RequireSeat())
    {
        for (const auto& connection : m_connections)
            states << connection->State();
    }
    return states;
}

bool ServiceObject::Attempt(const std::function<void()>& step)
{
    try
    {
        step();
        return true;
    }
    catch (const std::exception& error)
    {
        m_lastError = ErrorText(error);
        return false;
    }
}

/// Answers the call with a refusal unless it comes from the controller.
bool ServiceObject::RequireSeat() const
{
    if (!m_hasSeat)
        sendErrorReply(QDBusError::AccessDenied, NoRightToRunText);
    return m_hasSeat;
}

bool ServiceObject::Control(const std::function<void()>& command)
{
    if (!RequireSeat())
        return false;

    m_connections.clear();
    const bool success = Attempt(command);
    PublishConnections();
    return success;
}

void ServiceObject::PublishConnections()
{
    for (const auto& connection : m_service.DevConnections())
    {
        const QString path = QString("/VLMDevConnections/%1").arg(++m_lastConnectionNumber);
        m_connections.push_back(std::make_unique<ConnectionObject>(*connection, m_peer, path));
    }
}

void ServiceObject::LeaveSeat()
{
    m_connections.clear();
    if (std::exchange(m_hasSeat, false))
        m_service.Disconnect();
}

} // namespace velmora::server
