#pragma once

#include "phone/ui/ClientHotKeys.h"

#include <QMainWindow>
#include <QSystemTrayIcon>

namespace velmora::phone {

class CallCenter;
class ClientSettings;
class CWatchDog;

/// The main window and its tray icon. Closing it only hides it, unless the desktop has no tray to bring it back from.
class CtiClientFrame : public QMainWindow
{
    Q_OBJECT

public:
    /// Throws DbException.
    CtiClientFrame(CallCenter& callCenter, const CWatchDog& watchDog);
    /// Leaves the window's place in the options.
    ~CtiClientFrame() override;

    /// Appears as the options say, and takes the hot keys.
    void Start();

signals:
    void ExitRequested();

private:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    void CreateMenus();
    void CreateTrayIcon();
    void ShowLinkState(bool linkUp);
    void BringToFront();
    void EditOptions();
    void SelectDb();
    void ChangePassword();

    ClientSettings& m_settings;
    ClientHotKeys m_hotKeys;
    QSystemTrayIcon m_tray{this};
};

} // namespace velmora::phone
