#include "desk/frame/ui/Desktop.h"

#include "common/ui/Messages.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/MainFrame.h"
#include "tools/base/ui/LogonDialogs.h"

#include <QApplication>

namespace velmora::desk {

namespace {

bool Logon(CDeskEnvironment& environment)
{
    LogonDialogs dialogs;
    const auto result = environment.Logon(environment.DbProfile(), ProgramAccess::Desktop, &dialogs);
    if (result == VLMConnectionManager::Result::Failed)
        ShowMessage(nullptr, environment.ConnectionManager().ErrorMessage(), QMessageBox::Critical);
    return result == VLMConnectionManager::Result::Connected;
}

} // namespace

int Run(const DeskConfig& config)
{
    int exitCode = 0;
    CDeskEnvironment environment;
    TryCommand(nullptr, [&] {
        environment.Init(config.files);
        if (!Logon(environment))
            return;

        CMainFrame frame(config, environment);
        frame.show();
        exitCode = QApplication::exec();
    });
    environment.Shutdown();
    return exitCode;
}

} // namespace velmora::desk
