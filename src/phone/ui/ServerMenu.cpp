#include "phone/ui/ServerMenu.h"

#include "common/Clock.h"
#include "common/DayFile.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "phone/ClientSettings.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/PrefixTablesDialog.h"
#include "phone/ui/ServerSettingsDialog.h"
#include "phone/ui/ServiceControlDialog.h"
#include "platform/service/ServiceControl.h"

namespace velmora::phone {

ServerMenu::ServerMenu(ClientSettings& settings, QWidget* frame)
    : QMenu("С&ервер", frame)
    , m_settings(settings)
{
    addAction("Префиксы набора...", this, [this] { EditPrefixes(cti::PrefixTable::Dial); });
    addAction("Префиксы CallerID...", this, [this] { EditPrefixes(cti::PrefixTable::CallerId); });
    addSeparator();
    addAction("Управление...", this, &ServerMenu::ControlService);
    addAction("Параметры...", this, &ServerMenu::EditSettings);
    addSeparator();

    QMenu* log = addMenu("Протокол ошибок");
    log->addAction("Открыть папку", this, [this] { OpenDocument(parentWidget(), LogFolder()); });
    log->addAction("Открыть сегодняшний файл", this,
                   [this] { OpenDocument(parentWidget(), DayFilePath(LogFolder(), Clock::Today())); });
}

bool ServerMenu::IsServerInstalled(const ClientSettings& settings)
{
    return FileExists(settings.ProgramDir() + "TeskTapiHub");
}

void ServerMenu::EditPrefixes(cti::PrefixTable table)
{
    if (table == cti::PrefixTable::Dial && !m_settings.Dialing().coAccessPrefix.isEmpty())
    {
        ShowMessageBox(parentWidget(),
                       "Подстановка префиксов набора номера не может использоваться, если установлен код "
                       "доступа к внешним линиям. Код доступа можно убрать через меню 'Сервер->Параметры'.");
        return;
    }
    TryCommand(parentWidget(), [&] {
        PrefixTablesDialog dialog(parentWidget(), table);
        if (RunModal(dialog))
            RemindToRestart();
    });
}

void ServerMenu::ControlService()
{
    try
    {
        ServiceControl service("tesktapihub");
        ServiceControlDialog dialog(parentWidget(), service);
        RunModal(dialog);
    }
    catch (const VLMCommonException& error)
    {
        ShowMessageBox(parentWidget(), error.GetMessage(), QMessageBox::Critical);
    }
}

void ServerMenu::EditSettings()
{
    TryCommand(parentWidget(), [this] {
        ServerSettingsDialog dialog(parentWidget(), m_settings);
        if (RunModal(dialog))
            RemindToRestart();
    });
}

void ServerMenu::RemindToRestart()
{
    ShowMessageBox(parentWidget(),
                   "Для применения новых параметров нужно перезапустить сервер CTI. Используйте команду "
                   "меню 'Сервер->Управление'.");
}

QString ServerMenu::LogFolder() const
{
    return m_settings.DataDir() + "ErrorLog/tapihub";
}

} // namespace velmora::phone
