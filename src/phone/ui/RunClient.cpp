#include "phone/ui/RunClient.h"

#include "common/Exception.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "phone/CallCenter.h"
#include "phone/ClientSettings.h"
#include "phone/ServerConnectionManager.h"
#include "phone/WatchDog.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/CtiClientFrame.h"
#include "tools/base/ui/LogonDialogs.h"

#include <QApplication>
#include <QEventLoop>

#include <cstdlib>

namespace velmora::phone {
namespace {

/// Waits for the outcome, as the windows begin with the extension that the server names. Without a server the program
/// runs all the same, and the watchdog keeps trying.
void ConnectToServer(CServerConnectionManager& link)
{
    QEventLoop attempt;
    std::optional<QString> failure;
    QObject::connect(&link, &CServerConnectionManager::LoggedOn, &attempt, &QEventLoop::quit);
    QObject::connect(&link, &CServerConnectionManager::ConnectFailed, &attempt, [&](const QString& reason) {
        failure = reason;
        attempt.quit();
    });
    link.Connect();
    attempt.exec();

    if (failure)
        ShowMessageBox(nullptr, "Не удалось подключиться к серверу CTI. \n" + *failure, QMessageBox::Critical);
}

void RunMainWindow(ClientSettings& settings)
{
    CServerConnectionManager link(settings);
    ConnectToServer(link);
    CallCenter callCenter(settings, link);
    const CWatchDog watchDog(link);

    CtiClientFrame frame(callCenter, watchDog);
    QObject::connect(
        &frame, &CtiClientFrame::ExitRequested, &frame, [] { QApplication::exit(); }, Qt::QueuedConnection);
    // The desktop's session ends, and will not wait for us to.
    QObject::connect(qApp, &QApplication::commitDataRequest, &frame, [&settings] {
        settings.Options().Write(settings.Profile());
        SaveProfileOrLog(settings.Profile());
    });
    QTimer::singleShot(0, &frame, &CtiClientFrame::Start);
    QApplication::exec();
}

} // namespace

int RunClient()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(Icon("teskphone"));
    SetDefaultCaption(ClientCaption);

    ClientSettings settings;
    try
    {
        settings.Init();
        LogonDialogs dialogs;
        const auto logon = settings.Logon(settings.DbProfile(), ProgramAccess::CtiClient, &dialogs);
        if (logon == VLMConnectionManager::Result::Cancelled)
            return EXIT_SUCCESS;
        if (logon == VLMConnectionManager::Result::Failed)
            throw VLMCommonException(settings.ConnectionManager().ErrorMessage());

        RunMainWindow(settings);
        settings.Save();
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        ShowMessageBox(nullptr, ErrorText(error), QMessageBox::Critical);
        return EXIT_FAILURE;
    }
}

} // namespace velmora::phone
