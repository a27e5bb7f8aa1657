#include "console/ui/TrayMenu.h"

#include "common/ui/Appearance.h"

namespace velmora::console {
namespace {

struct DeviceCommand
{
    Command command;
    const char* text;
    const char* icon;
};

constexpr DeviceCommand DeviceCommands[] = {
    {Command::ConnectionSettings, "Параметры подключения к АТС", "network-connect"},
    {Command::Status, "Статус соединения с АТС", "view-statistics"},
    {Command::ErrorLog, "Открыть протокол ошибок", "view-list-text"},
    {Command::Terminal, "Терминал", "dialog-scripts"},
    {Command::CallProcessing, "Параметры обработки звонков", "document-properties"},
    {Command::ClearErrorLog, "Очистить протокол ошибок", "edit-clear-history"},
};

} // namespace

TrayMenu::TrayMenu(QWidget* parent)
    : QMenu(parent)
    , m_start(MakeAction(Command::Start, "Запуск", "media-playback-start"))
    , m_stop(MakeAction(Command::Stop, "Стоп", "media-playback-stop"))
    , m_deviceActions(MakeDeviceActions(0))
{
    addAction(MakeAction(Command::ConnectionList, "Список подключений к АТС", "view-list-details"));
    setDefaultAction(actions().front());
    addMenu(Icon("server-database"), "База данных")
        ->addAction(MakeAction(Command::SelectDb, "Выбрать...", "document-open"));
    addSeparator();
    addActions(m_deviceActions);
    m_afterDevices = addSeparator();
    addActions({m_start, m_stop});
    addSeparator();
    addAction(MakeAction(Command::ProgramParameters, "Параметры программы", "configure"));
    addSeparator();
    addAction(MakeAction(Command::Exit, "Выход", "application-exit"));
}

void TrayMenu::Update(const QList<server::ConnectionState>& connections)
{
    const bool isRunning = !connections.isEmpty();
    if (isRunning && !std::exchange(m_hasDeviceMenus, true))
        BuildDeviceMenus(connections);

    m_start->setEnabled(!isRunning);
    m_stop->setEnabled(isRunning);
    for (QAction* action : std::as_const(m_deviceActions))
        action->setEnabled(isRunning);
}

QAction* TrayMenu::MakeAction(Command command, const QString& text, const QString& icon, int deviceId)
{
    auto* action = new QAction(Icon(icon), text, this);
    connect(action, &QAction::triggered, this, [this, command, deviceId] { emit Chosen(command, deviceId); });
    return action;
}

QList<QAction*> TrayMenu::MakeDeviceActions(int deviceId)
{
    QList<QAction*> actions;
    for (const auto& [command, text, icon] : DeviceCommands)
        actions << MakeAction(command, text, icon, deviceId);
    return actions;
}

void TrayMenu::BuildDeviceMenus(const QList<server::ConnectionState>& connections)
{
    qDeleteAll(std::exchange(m_deviceActions, {}));
    for (const server::ConnectionState& connection : connections)
    {
        const QList<QAction*> actions = MakeDeviceActions(connection.deviceId);
        m_deviceActions << actions;
        if (connections.size() == 1)
        {
            insertActions(m_afterDevices, actions);
            break;
        }
        auto* submenu = new QMenu(QString(connection.deviceName).replace("&", "&&"), this);
        submenu->setIcon(Icon("call-start"));
        submenu->addActions(actions);
        insertMenu(m_afterDevices, submenu);
    }
    emit Rebuilt();
}

} // namespace velmora::console
