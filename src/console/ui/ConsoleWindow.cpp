#include "console/ui/ConsoleWindow.h"

#include "common/app/AppEnvironment.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "console/ui/CallProcessingDialog.h"
#include "console/ui/ConnectionListDialog.h"
#include "console/ui/ConnectionStatusDialog.h"
#include "console/ui/DeviceConnectionDialog.h"
#include "console/ui/LogWindows.h"
#include "console/ui/MenuButtons.h"
#include "console/ui/ProgramParametersDialog.h"
#include "tools/base/ui/LogonDialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace velmora::console {
namespace {

constexpr const char* Title = "Вельмора - Сервер Звонков";
constexpr auto RefreshPeriod = 1s;
constexpr int StateIconSize = 32;

struct StateLook
{
    const char* icon;
    const char* text;
};

/// In the order of TrayState.
constexpr StateLook StateLooks[] = {{"server-stopped", "Сервер не запущен"},
                                    {"server-online", "Все соединения работают"},
                                    {"server-problem", "Есть ошибки или нет связи с АТС"}};
/// The words of the first state when this panel holds no server at all, which may well be running for another panel.
constexpr const char* NoServerText = "Нет связи с сервером";

TrayState StateOf(const QList<server::ConnectionState>& connections)
{
    if (connections.isEmpty())
        return TrayState::NotConnected;
    const bool allWork = std::ranges::all_of(connections, [](const server::ConnectionState& connection) {
        return connection.status == WorkThreadStatus::Running && connection.errorCount == 0;
    });
    return allWork ? TrayState::Working : TrayState::Problem;
}

void BringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

ConsoleWindow::ConsoleWindow(CAppEnvironment& environment)
    : m_environment(environment)
{
    SetUpWindow();
    m_tray.setToolTip(Title);
    m_tray.setContextMenu(&m_menu);
    connect(&m_tray, &QSystemTrayIcon::activated, this, &ConsoleWindow::OnTrayActivated);
    connect(&m_menu, &TrayMenu::Chosen, this, &ConsoleWindow::OnCommand);
    connect(&m_refresh, &QTimer::timeout, this, &ConsoleWindow::RefreshTrayState);
    m_refresh.start(RefreshPeriod);
    RefreshTrayState();

    // The icon also appears in a tray that starts, or restarts, later.
    m_tray.show();
    setVisible(!QSystemTrayIcon::isSystemTrayAvailable());
}

ConsoleWindow::~ConsoleWindow()
{
    // Before the server is let go, which they use.
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
}

void ConsoleWindow::SetUpWindow()
{
    setWindowTitle(Title);
    m_stateIcon = new QLabel;
    m_stateText = new QLabel;
    m_stateText->setObjectName("state");
    m_stateText->setMinimumWidth(fontMetrics().horizontalAdvance(StateLooks[int(TrayState::Problem)].text));
    auto* buttons = new MenuButtons(m_menu, this);
    connect(&m_menu, &TrayMenu::Rebuilt, buttons, &MenuButtons::Rebuild);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_stateIcon, 0, 0);
    layout->addWidget(m_stateText, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);
}

void ConsoleWindow::closeEvent(QCloseEvent*)
{
    OnCommand(Command::Exit, 0);
}

void ConsoleWindow::RefreshTrayState()
{
    const QList<server::ConnectionState> connections = m_server.DevConnections();
    m_menu.Update(connections);

    const TrayState state = StateOf(connections);
    const StateLook& look = StateLooks[int(state)];
    const QString text = state == TrayState::NotConnected && !m_server.HasServer() ? NoServerText : look.text;
    if (std::exchange(m_state, state) == state && m_stateText->text() == text && !m_tray.icon().isNull())
        return;
    m_tray.setIcon(Icon(look.icon));
    m_stateIcon->setPixmap(m_tray.icon().pixmap(StateIconSize));
    m_stateText->setText(text);
}

void ConsoleWindow::OnTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (QDialog* modal = ModalDeviceWindow())
        BringToFront(*modal);
    else if (reason == QSystemTrayIcon::DoubleClick)
        OnCommand(Command::ConnectionList, 0);
}

void ConsoleWindow::OnCommand(Command command, int deviceId)
{
    if (const auto open = m_windows.find({command, deviceId}); open != m_windows.end())
        BringToFront(*open->second);
    else
        TryCommand(this, [&] { Execute(command, deviceId); });
}

void ConsoleWindow::Execute(Command command, int deviceId)
{
    const WindowKey key{command, deviceId};
    switch (command)
    {
    case Command::ConnectionList:
        return Open(key, new ConnectionListDialog(this, m_server.DevConnections()), [this] { RefreshTrayState(); });
    case Command::SelectDb:
        if (LogonDialogs().SelectDb(m_environment.ConnectionManager()))
            ShowMessage(this, "Для применения новых параметров перезапустите программу.");
        return;
    case Command::Start:
        return StartServer();
    case Command::Stop:
        return StopServer();
    case Command::ProgramParameters:
    {
        auto* dialog = new ProgramParametersDialog(this, m_environment.ConnectionManager());
        return Open(key, dialog, [this, dialog] {
            if (dialog->CodesChanged())
                ShowMessage(this, "Перезапустите программу для применения новых настроек.");
        });
    }
    case Command::Exit:
        return QApplication::exit();
    case Command::Status:
        return Open(key, new ConnectionStatusDialog(this, m_server, deviceId));
    default:
        if (auto link = m_server.FindDeviceConnection(deviceId))
            ExecuteForDevice(command, std::move(link));
    }
}

void ConsoleWindow::ExecuteForDevice(Command command, std::unique_ptr<DeviceLink> link)
{
    const WindowKey key{command, link->state.deviceId};
    switch (command)
    {
    case Command::ConnectionSettings:
        return Open(key, new DeviceConnectionDialog(this, std::move(link)), [this] { RestartServer(); });
    case Command::ErrorLog:
        return Open(key, new ErrorLogWindow(this, *link));
    case Command::Terminal:
        return Open(key, new TerminalWindow(this, std::move(link)));
    case Command::CallProcessing:
    {
        auto* dialog = new CallProcessingDialog(this, std::move(link), m_environment.ConfigDir());
        return Open(key, dialog, [this, dialog] {
            if (dialog->IsNeedRestart())
                RestartServer();
        });
    }
    default:
        return ClearDeviceErrorLog(*link);
    }
}

void ConsoleWindow::StartServer()
{
    const VLMConnectionManager& logon = m_environment.ConnectionManager();
    // Windows may be left from a server that has died.
    CloseDeviceWindows();
    ControlServer([&] { m_server.StartServer(logon.Login(), logon.Password()); });
}

void ConsoleWindow::StopServer()
{
    CloseDeviceWindows();
    ControlServer([this] { m_server.StopServer(); });
}

void ConsoleWindow::RestartServer()
{
    CloseDeviceWindows();
    ControlServer([this] { m_server.RestartServer(); });
}

void ConsoleWindow::ControlServer(const std::function<void()>& command)
{
    try
    {
        const WaitCursor wait;
        command();
    }
    catch (const std::exception& error)
    {
        ShowMessage(this, ErrorText(error), QMessageBox::Critical);
    }
    RefreshTrayState();
}

void ConsoleWindow::ClearDeviceErrorLog(DeviceLink& link)
{
    if (!AskYesNo(this, QString("Очистить протокол ошибок для устройства '%1' ?").arg(link.state.deviceName)))
        return;
    Await(link.connection.ClearErrorLog());
    RefreshTrayState();
}

void ConsoleWindow::Open(WindowKey key, QDialog* window, const std::function<void()>& onAccepted)
{
    const auto offerMenu = [this] { m_tray.setContextMenu(ModalDeviceWindow() ? nullptr : &m_menu); };
    m_windows[key] = window;
    connect(window, &QDialog::finished, this, [=, this](int result) {
        m_windows.erase(key);
        offerMenu();
        if (result == QDialog::Accepted && onAccepted)
            onAccepted();
        window->deleteLater();
    });
    offerMenu();
    BringToFront(*window);
}

QDialog* ConsoleWindow::ModalDeviceWindow() const
{
    for (const auto& [key, window] : m_windows)
    {
        if (key.second != 0 && window->isModal())
            return window;
    }
    return nullptr;
}

/// A status window stays: it finds its connection anew whenever the server runs.
void ConsoleWindow::CloseDeviceWindows()
{
    for (const auto& [key, window] : std::map(m_windows))
    {
        if (key.first != Command::Status)
            window->reject();
    }
}

} // namespace velmora::console
