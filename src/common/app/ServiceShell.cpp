#include "common/app/ServiceShell.h"

#include "common/Exception.h"
#include "platform/service/InstanceLock.h"
#include "platform/service/ServiceCommandLine.h"
#include "platform/service/StopSignals.h"
#include "platform/service/SystemdUnit.h"
#include "tools/base/VLMSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <iostream>

namespace velmora {

namespace {

/// The account that the package creates for the services.
constexpr const char* ServiceAccount = "velmora";

constexpr const char* Usage = R"(%1

  %2                      работать до остановки как обычная программа
  %2 -Foreground          работать как служба, с сохраненным паролем, до SIGTERM или SIGINT
  %2 [-СЛУЖБА] -Service   установить службу systemd; СЛУЖБА будет запускаться перед ней
  %2 -UnregServer         остановить и удалить службу (то же делает -RegServer)

Рабочий каталог задает VELMORA_DATA_DIR или файл datadir.txt рядом с программой.)";

void Tell(std::ostream& stream, const QString& text)
{
    stream << text.toStdString() << std::endl;
}

void Install(const ServiceInfo& service, const QString& dependency)
{
    const QString dataDir = FindExistingDataDir(VLMSettings::ProgramDir());
    const QFileInfo folder(dataDir);
    const bool belongsToRoot = folder.ownerId() == 0;
    const SystemdUnit unit{.name = service.name,
                           .description = service.description,
                           .program = QCoreApplication::applicationFilePath(),
                           .dataDir = dataDir,
                           .account = belongsToRoot ? ServiceAccount : folder.owner(),
                           .dependency = dependency,
                           .stopTimeout = service.stopTimeout};
    unit.Install();

    Tell(std::cout, QString("Служба установлена. Чтобы запустить ее: systemctl enable --now %1").arg(service.name));
    if (belongsToRoot)
    {
        Tell(std::cout, QString("Она работает от имени %1: создайте эту учетную запись и передайте ей каталог '%2'.")
                            .arg(unit.account, dataDir));
    }
}

int Serve(const ServiceInfo& service, ServiceMode mode, const std::function<int(ServiceMode)>& serve)
{
    const QString dataDir = FindExistingDataDir(VLMSettings::ProgramDir());
    const InstanceLock lock(dataDir + service.name + ".lock");
    if (!lock.IsHeld())
        throw VLMCommonException(QString("Сервер уже работает с каталогом '%1'.").arg(dataDir));

    // Whoever started us may stop reading our output long before we stop.
    std::signal(SIGPIPE, SIG_IGN);
    const StopSignals stopSignals;
    if (mode == ServiceMode::Local)
        return serve(mode);

    // Standard error is the system's journal.
    QMetaObject::invokeMethod(
        qApp, [] { Tell(std::cerr, "Service started"); }, Qt::QueuedConnection);
    const int exitCode = serve(mode);
    Tell(std::cerr, "Service stopped");
    return exitCode;
}

} // namespace

int RunService(int argc, char** argv, const ServiceInfo& service, const std::function<int(ServiceMode)>& serve)
{
    const QCoreApplication application(argc, argv);
    const auto commandLine = ServiceCommandLine::Parse(QCoreApplication::arguments().mid(1));
    try
    {
        switch (commandLine.action)
        {
        case ServiceCommandLine::Action::RunLocal:
            return Serve(service, ServiceMode::Local, serve);
        case ServiceCommandLine::Action::RunService:
            return Serve(service, ServiceMode::Service, serve);
        case ServiceCommandLine::Action::Install:
            Install(service, commandLine.dependency);
            break;
        case ServiceCommandLine::Action::Remove:
            SystemdUnit::Remove(service.name);
            break;
        case ServiceCommandLine::Action::ShowHelp:
            Tell(std::cout, QString(Usage).arg(service.description, QCoreApplication::applicationName()));
            break;
        }
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        Tell(std::cerr, QCoreApplication::applicationName() + ": " + ErrorText(error));
        return EXIT_FAILURE;
    }
}

} // namespace velmora
