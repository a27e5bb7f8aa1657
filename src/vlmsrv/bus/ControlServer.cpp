#include "vlmsrv/bus/ControlServer.h"

#include "common/Exception.h"
#include "vlmsrv/bus/ServiceObject.h"

#include <QDBusError>

namespace velmora::server {
namespace {

constexpr auto LossCheckPeriod = 250ms;

} // namespace

ControlServer::ControlServer(VLMService& service, const QString& dataDir)
    : m_service(service)
{
    RegisterRecords();
    ControlSocket::PrepareFolder(dataDir);
    m_socket = std::make_unique<ControlSocket>(dataDir);
    m_listener = std::make_unique<QDBusServer>(m_socket->Address());
    if (!m_listener->isConnected())
        throw VLMCommonException("Ошибка создания управляющего сокета: " + m_listener->lastError().message());

    // D-Bus itself would admit our own account alone; the folder's permissions decide instead.
    m_listener->setAnonymousAuthenticationAllowed(true);
    connect(m_listener.get(), &QDBusServer::newConnection, this, &ControlServer::Accept);
    m_lossCheck.setInterval(LossCheckPeriod);
    connect(&m_lossCheck, &QTimer::timeout, this, &ControlServer::DropLostClients);
}

ControlServer::~ControlServer() = default;

void ControlServer::Accept(const QDBusConnection& peer)
{
    m_clients.push_back(std::make_unique<ServiceObject>(m_service, peer));
    connect(m_clients.back().get(), &ServiceObject::SeatWanted, this, &ControlServer::FreeSeatOfLostClient);
    m_lossCheck.start();
}

/// A newcomer must not be refused for the sake of a controller who has died since the last check.
void ControlServer::FreeSeatOfLostClient()
{
    for (const auto& client : m_clients)
    {
        if (client->IsLost())
            client->LeaveSeat();
    }
}

void ControlServer::DropLostClients()
{
    if (std::erase_if(m_clients, [](const auto& client) { return client->IsLost(); }) > 0 && m_clients.empty())
    {
        m_lossCheck.stop();
        emit LastClientLeft();
    }
}

} // namespace velmora::server
