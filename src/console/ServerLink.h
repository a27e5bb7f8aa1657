#pragma once

#include "common/Exception.h"
#include "vlmsrv/api/ServerProxies.h"

#include <memory>

namespace velmora::console {

/// Throws the text of a call's failure.
[[noreturn]] void ThrowCallError(const QDBusError& error);

/// Waits for the server's answer, without running the event loop. Throws when the call fails.
template <typename... Result>
auto Await(QDBusPendingReply<Result...> reply)
{
    reply.waitForFinished();
    if (reply.isError())
        ThrowCallError(reply.error());
    if constexpr (sizeof...(Result) > 0)
        return reply.value();
}

/// The server's objects for one exchange. Their calls fail once the server has stopped or restarted.
struct DeviceLink
{
    DeviceLink(const QDBusConnection& server, server::ConnectionState connectionState);

    /// As it was when the connection was found.
    const server::ConnectionState state;
    org::velmora::VLMDevConnection connection;
    org::velmora::VLMDevice device;
    org::velmora::VLMDataSources sources;
};

/// An open socket to the call server of a data folder.
class ServerLink
{
public:
    /// Null when no server answers. Throws when the socket is closed to this account.
    static std::unique_ptr<ServerLink> Open(const QString& dataDir);
    /// The same, but starts a local server of the program folder when there is none. Throws.
    static std::unique_ptr<ServerLink> OpenOrLaunch(const QString& dataDir, const QString& programDir);

    explicit ServerLink(const QDBusConnection& server);
    ~ServerLink();
    Q_DISABLE_COPY_MOVE(ServerLink)

    /// False once the server has gone.
    bool IsOpen() const { return m_service.connection().isConnected(); }
    org::velmora::VLMService& Service() { return m_service; }

private:
    org::velmora::VLMService m_service;
};

} // namespace velmora::console
