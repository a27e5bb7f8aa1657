#pragma once

#include "vlmsrv/api/Records.h"

#include <QMenu>

namespace velmora::console {

enum class Command
{
    ConnectionList,
    SelectDb,
    Start,
    Stop,
    ProgramParameters,
    Exit,

    // Those of one device.
    ConnectionSettings,
    Status,
    ErrorLog,
    Terminal,
    CallProcessing,
    ClearErrorLog,
};

/// Every command of the control panel.
class TrayMenu : public QMenu
{
    Q_OBJECT

public:
    explicit TrayMenu(QWidget* parent);

    /// Enables what can be done with these connections, of which a stopped server has none. The first that are seen
    /// get the device commands for good: one connection in this menu itself, several in a submenu each.
    void Update(const QList<server::ConnectionState>& connections);

signals:
    /// `deviceId` is 0 for a command that is no device's.
    void Chosen(velmora::console::Command command, int deviceId);
    /// Items have come or gone.
    void Rebuilt();

private:
    QAction* MakeAction(Command command, const QString& text, const QString& icon, int deviceId = 0);
    QList<QAction*> MakeDeviceActions(int deviceId);
    void BuildDeviceMenus(const QList<server::ConnectionState>& connections);

    QAction* m_start;
    QAction* m_stop;
    QAction* m_afterDevices;
    QList<QAction*> m_deviceActions;
    bool m_hasDeviceMenus = false;
};

} // namespace velmora::console
