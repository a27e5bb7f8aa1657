#pragma once

#include "vlmsrv/api/ControlSocket.h"

#include <QDBusServer>
#include <QTimer>

#include <memory>
#include <vector>

namespace velmora::server {

class ServiceObject;
class VLMService;

/// Listens on the data folder's control socket and gives each client its own view of the service.
class ControlServer : public QObject
{
    Q_OBJECT

public:
    /// Throws when it can't listen.
    ControlServer(VLMService& service, const QString& dataDir);
    ~ControlServer() override;

signals:
    void LastClientLeft();

private:
    void Accept(const QDBusConnection& peer);
    void FreeSeatOfLostClient();
    void DropLostClients();

    VLMService& m_service;
    std::unique_ptr<ControlSocket> m_socket;
    std::unique_ptr<QDBusServer> m_listener;
    std::vector<std::unique_ptr<ServiceObject>> m_clients;
    QTimer m_lossCheck;
};

} // namespace velmora::server
