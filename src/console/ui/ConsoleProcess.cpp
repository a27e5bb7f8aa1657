#include "console/ui/ConsoleProcess.h"

#include "common/app/AppEnvironment.h"
#include "common/ui/Messages.h"
#include "console/ui/ConsoleWindow.h"
#include "platform/service/StopSignals.h"
#include "tools/base/ui/LogonDialogs.h"

#include <QApplication>

namespace velmora::console {
namespace {

void SaveIfModified(VLMProfile& profile)
{
    if (profile.IsModified())
        profile.Save();
}

void RunPanel(CAppEnvironment& environment)
{
    const StopSignals stopSignals;
    ConsoleWindow window(environment);
    QMetaObject::invokeMethod(&window, &ConsoleWindow::StartServer, Qt::QueuedConnection);
    QApplication::exec();
}

} // namespace

bool LogonToDatabase(CAppEnvironment& environment)
{
    environment.Init({.profileName = "sniffer.ini", .logName = "controlPanel"});
    LogonDialogs dialogs;
    VLMConnectionManager& manager = environment.ConnectionManager();
    switch (environment.Logon(environment.DbProfile(), ProgramAccess::CallServer, &dialogs))
    {
    case VLMConnectionManager::Result::Cancelled:
        return false;
    case VLMConnectionManager::Result::Failed:
        throw VLMCommonException(manager.ErrorMessage());
    case VLMConnectionManager::Result::Connected:
        break;
    }

    if (!manager.SavePassword())
        ShowMessage(nullptr, PasswordNotSavedText, QMessageBox::Warning);
    TryCommand(nullptr, [&] { SaveIfModified(environment.DbProfile()); });
    return true;
}

int RunConsole()
{
    QApplication::setQuitOnLastWindowClosed(false);
    CAppEnvironment environment;
    const bool success = TryCommand(nullptr, [&] {
        if (!LogonToDatabase(environment))
            return;
        RunPanel(environment);
        SaveIfModified(environment.DbProfile());
    });
    return success ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace velmora::console
