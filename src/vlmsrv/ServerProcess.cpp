#include "vlmsrv/ServerProcess.h"

#include "common/FileLogger.h"
#include "tools/base/VLMSettings.h"
#include "vlmsrv/VLMService.h"
#include "vlmsrv/bus/ControlServer.h"

#include <QCoreApplication>

#include <cstdlib>

namespace velmora::server {
namespace {

constexpr QStringView LogSource = u"vlmsrv";

int Serve(VLMService& service)
{
    try
    {
        // A panel that comes while a service is starting must find the socket, or it would start a server of its own.
        ControlServer control(service, FindExistingDataDir(VLMSettings::ProgramDir()));
        if (service.IsService())
        {
            service.Init();
            service.Start();
            LogMessage(LogSource, u"init OK");
        }
        else
        {
            QObject::connect(&control, &ControlServer::LastClientLeft, qApp, &QCoreApplication::quit);
        }
        return QCoreApplication::exec();
    }
    catch (const std::exception& error)
    {
        LogError(LogSource, error);
        throw;
    }
}

} // namespace

int RunServer(ServiceMode mode)
{
    VLMService service(mode);
    const int exitCode = Serve(service);
    // Nothing can be freed under a connection that hangs.
    if (!service.Shutdown())
        std::_Exit(EXIT_FAILURE);
    // Lines that had reached us are lost: a stop that has lost them failed.
    return service.LinesLeftUnread() > 0 ? EXIT_FAILURE : exitCode;
}

} // namespace velmora::server
