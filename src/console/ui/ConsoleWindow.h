#pragma once

#include "console/ServerControl.h"
#include "console/ui/TrayMenu.h"

#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <map>

class QDialog;
class QLabel;

namespace velmora {
class CAppEnvironment;
}

namespace velmora::console {

enum class TrayState
{
    NotConnected,
    Working,
    /// A connection is not running, or has errors.
    Problem,
};

/// The control panel: the tray icon with its menu, and the owner of every window that the menu opens. It is itself
/// shown, with that menu as buttons, only where the desktop has no tray.
class ConsoleWindow : public QWidget
{
    Q_OBJECT

public:
    /// The environment is logged on, and outlives the window.
    explicit ConsoleWindow(CAppEnvironment& environment);
    ~ConsoleWindow() override;

    /// "Запуск", with which the program also begins.
    void StartServer();
    TrayState State() const { return m_state; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    /// One window of a kind is open for a device at a time.
    using WindowKey = std::pair<Command, int>;

    void SetUpWindow();
    void RefreshTrayState();
    void OnTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void OnCommand(Command command, int deviceId);
    void Execute(Command command, int deviceId);
    void ExecuteForDevice(Command command, std::unique_ptr<DeviceLink> link);

    void StopServer();
    void RestartServer();
    void ControlServer(const std::function<void()>& command);
    void ClearDeviceErrorLog(DeviceLink& link);

    void Open(WindowKey key, QDialog* window, const std::function<void()>& onAccepted = {});
    QDialog* ModalDeviceWindow() const;
    void CloseDeviceWindows();

    CAppEnvironment& m_environment;
    ServerControl m_server;
    TrayMenu m_menu{this};
    QSystemTrayIcon m_tray;
    QLabel* m_stateIcon = nullptr;
    QLabel* m_stateText = nullptr;
    TrayState m_state = TrayState::NotConnected;
    QTimer m_refresh;
    std::map<WindowKey, QDialog*> m_windows;
};

} // namespace velmora::console
