#pragma once

#include "common/app/ServiceShell.h"
#include "tools/pipeline/sources/VLMStreamDataSource.h"
#include "vlmsrv/VLMDevConnections.h"

#include <optional>

namespace velmora {
class CAppEnvironment;
class WatchDog;
} // namespace velmora

namespace velmora::server {

inline constexpr const char* NotInitializedText = "Сервис не проинициализирован.";

/// The call server: its logon, its connections to the exchanges, and the seat of the one user who controls it.
/// It belongs to the main thread. A failure is thrown with the text for that user.
class VLMService
{
public:
    /// How long a restart or a shutdown waits for the connections to end: a link reads on for `DrainLimit`, and its
    /// chain then stores what it holds. The unit gives the whole stop `StopTimeout`.
    static constexpr seconds CloseLimit = CVLMStreamDataSource::DrainLimit + 15s;
    static constexpr seconds StopTimeout = CloseLimit + 15s;

    explicit VLMService(ServiceMode mode);
    ~VLMService();
    Q_DISABLE_COPY_MOVE(VLMService)

    /// Logs on with the saved logon, unless it has already.
    void Init();
    /// Stops, waits for the last lines to be stored, and logs off. False, and still logged on, when a connection has
    /// not ended within `CloseLimit`.
    bool Shutdown();
    bool IsLoggedIn() const { return m_watchDog != nullptr; }
    /// What the links still held when the stops of their connections ran out of time, since the server began; lost.
    qsizetype LinesLeftUnread() const { return m_connections.LinesLeftUnread(); }
    bool IsService() const { return m_mode == ServiceMode::Service; }

    /// Gives the seat to a user who may run the server, if it is free.
    void Connect(const QString& login, const QString& password);
    /// Frees the seat, and shuts a local server down.
    void Disconnect();

    /// Starts the connections, with their profiles and rows as they are now.
    void Start();
    /// Does not wait for the connections to end.
    void Stop();
    void Restart();
    /// Valid until the server stops.
    VLMDevConnections::Items DevConnections() const { return m_connections.Running(); }

private:
    void LogOn();
    void CheckAccessRights(const QString& login, const QString& password) const;

    const ServiceMode m_mode;
    std::unique_ptr<CAppEnvironment> m_environment;
    std::unique_ptr<WatchDog> m_watchDog;
    VLMDevConnections m_connections;
    std::optional<QString> m_controller;
};

} // namespace velmora::server
