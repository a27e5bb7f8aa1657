#pragma once

#include "vlmsrv/api/Records.h"

#include <QDBusConnection>
#include <QDBusContext>

#include <functional>
#include <memory>
#include <vector>

namespace velmora::server {

class ConnectionObject;
class VLMService;

/// The service as one client sees it. The connections' objects are put on the controller's link alone, so no other
/// client has a way to them. VLMService.xml describes the slots.
class ServiceObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velmora.VLMService")

public:
    ServiceObject(VLMService& service, const QDBusConnection& peer);
    ~ServiceObject() override;

    bool IsLost() const { return !m_peer.isConnected(); }
    /// Does nothing unless this client holds the seat.
    void LeaveSeat();

signals:
    /// The client is on its way to the seat.
    void SeatWanted();

public slots:
    bool Init();
    bool IsLoggedIn() const;
    QString GetLastError() const;
    bool Connect(const QString& login, const QString& password);

    void Disconnect();
    bool Start();
    bool Stop();
    bool Restart();
    QList<velmora::server::ConnectionState> DevConnections() const;

private:
    bool Attempt(const std::function<void()>& step);
    bool RequireSeat() const;
    bool Control(const std::function<void()>& command);
    void PublishConnections();

    VLMService& m_service;
    QDBusConnection m_peer;
    bool m_hasSeat = false;
    QString m_lastError;
    std::vector<std::unique_ptr<ConnectionObject>> m_connections;
    int m_lastConnectionNumber = 0;
};

} // namespace velmora::server
