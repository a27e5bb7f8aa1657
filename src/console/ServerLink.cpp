#include "console/ServerLink.h"

#include "common/Files.h"
#include "vlmsrv/api/ControlSocket.h"

#include <QDeadlineTimer>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <thread>

namespace velmora::console {
namespace {

/// A restart waits half a minute for the old connections before it makes the new ones.
constexpr milliseconds CallLimit = 2min;
constexpr seconds LaunchLimit = 30s;
constexpr milliseconds LaunchCheckPeriod = 50ms;
/// A new server gives up while the last one is still ending.
constexpr int LaunchAttempts = 3;

VLMCommonException CreationFailure(const QString& reason)
{
    return VLMCommonException(QString("Ошибка создания объекта VLMService\t(%1)").arg(reason));
}

/// The process's id.
qint64 Launch(const QString& program)
{
    QProcess process;
    process.setProgram(program);
    process.setStandardInputFile(QProcess::nullDevice());
    qint64 id = 0;
    if (!process.startDetached(&id))
        throw CreationFailure(QString("не удалось запустить '%1'").arg(program));
    return id;
}

} // namespace

void ThrowCallError(const QDBusError& error)
{
    const bool isServersText = error.type() == QDBusError::Failed || error.type() == QDBusError::AccessDenied;
    throw VLMCommonException(isServersText ? error.message() : "Нет связи с сервером звонков.", error.type());
}

DeviceLink::DeviceLink(const QDBusConnection& server, server::ConnectionState connectionState)
    : state(std::move(connectionState))
    , connection({}, state.path.path(), server)
    , device({}, state.path.path() + server::DeviceSubpath, server)
    , sources({}, state.path.path() + server::SourcesSubpath, server)
{
    device.setTimeout(CallLimit.count());
}

std::unique_ptr<ServerLink> ServerLink::Open(const QString& dataDir)
try
{
    static int lastNumber = 0;
    server::RegisterRecords();
    const server::ControlSocket socket(dataDir);
    auto link = std::make_unique<ServerLink>(
        QDBusConnection::connectToPeer(socket.Address(), QString("vlmsrv%1").arg(++lastNumber)));

    // A server that is ending still accepts the socket, but never answers.
    QDBusPendingReply answer = link->Service().IsLoggedIn();
    answer.waitForFinished();
    return answer.isError() ? nullptr : std::move(link);
}
catch (const VLMCommonException& error)
{
    if (error.GetCode() == ENOENT)
        return nullptr;
    throw CreationFailure(error.GetMessage());
}

std::unique_ptr<ServerLink> ServerLink::OpenOrLaunch(const QString& dataDir, const QString& programDir)
{
    const QDeadlineTimer deadline(LaunchLimit);
    qint64 processId = 0;
    for (int attempts = 0;; std::this_thread::sleep_for(LaunchCheckPeriod))
    {
        if (auto link = Open(dataDir))
            return link;

        const bool isStarting = processId != 0 && ::kill(pid_t(processId), 0) == 0;
        if (deadline.hasExpired() || (!isStarting && ++attempts > LaunchAttempts))
            throw CreationFailure("сервер звонков не отвечает");
        if (!isStarting)
            processId = Launch(AsFolder(programDir) + "vlmsrv");
    }
}

ServerLink::ServerLink(const QDBusConnection& server)
    : m_service({}, server::ServicePath, server)
{
    m_service.setTimeout(CallLimit.count());
}

ServerLink::~ServerLink()
{
    QDBusConnection::disconnectFromPeer(m_service.connection().name());
}

} // namespace velmora::console
