#pragma once

#include "console/ServerLink.h"

namespace velmora::console {

/// Drives the call server of this installation. Commands throw the text to show; questions never throw.
class ServerControl
{
public:
    ServerControl() = default;
    ~ServerControl();
    Q_DISABLE_COPY_MOVE(ServerControl)

    /// Starts the server's connections. Without a server yet, it finds or launches one and takes its seat first; when
    /// any of that fails it is left without a server again.
    void StartServer(const QString& login, const QString& password);
    /// These two do nothing without a server.
    void StopServer();
    void RestartServer();
    /// A service goes on running; a local server ends.
    void DisconnectServer();

    /// None while the server is stopped or out of reach.
    QList<server::ConnectionState> DevConnections() const;
    /// Null when the device has no connection.
    std::unique_ptr<DeviceLink> FindDeviceConnection(int deviceId) const;
    /// Whether this panel holds the server's seat, stopped or not.
    bool HasServer() const { return m_link && m_link->IsOpen(); }

private:
    void ConnectServer(const QString& login, const QString& password);
    void Require(const QDBusPendingReply<bool>& outcome, const QString& failureText = {});

    std::unique_ptr<ServerLink> m_link;
};

} // namespace velmora::console
