#include "phone/ui/CtiClientFrame.h"

#include "common/ui/Appearance.h"
#include "phone/WatchDog.h"
#include "phone/ui/CallCenterView.h"
#include "phone/ui/ClientOptionsDialog.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/ServerMenu.h"
#include "tools/base/ui/LogonDialogs.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace velmora::phone {
namespace {

constexpr int BalloonTimeMs = 10'000;

} // namespace

CtiClientFrame::CtiClientFrame(CallCenter& callCenter, const CWatchDog& watchDog)
    : m_settings(callCenter.Settings())
    , m_hotKeys(m_settings, *this)
{
    setWindowTitle("Tesk Phone");
    setContextMenuPolicy(Qt::NoContextMenu);
    auto* view = new CCallCenterView(callCenter, watchDog, this);
    setCentralWidget(view);

    QToolBar* toolBar = addToolBar("Вызов");
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    view->AddCommands(*toolBar);
    statusBar()->addWidget(new QLabel("Ready"));
    CreateMenus();
    CreateTrayIcon();

    connect(&m_hotKeys, &ClientHotKeys::Dial, view, &CCallCenterView::OnDial);
    connect(&m_hotKeys, &ClientHotKeys::Answer, view, &CCallCenterView::OnAnswer);
    connect(&m_hotKeys, &ClientHotKeys::Drop, view, &CCallCenterView::OnDrop);
    connect(&m_hotKeys, &ClientHotKeys::ShowWindow, this, &CtiClientFrame::BringToFront);
    connect(&watchDog, &CWatchDog::LinkLost, this, [this] { ShowLinkState(false); });
    connect(&watchDog, &CWatchDog::LinkRestored, this, [this] { ShowLinkState(true); });

    const ClientOptions& options = m_settings.Options();
    setGeometry(options.x, options.y, options.cx, options.cy);
    if (options.maximized)
        setWindowState(Qt::WindowMaximized);
}

CtiClientFrame::~CtiClientFrame()
{
    ClientOptions& options = m_settings.Options();
    options.iconic = isMinimized();
    options.maximized = isMaximized();
    if (const QRect place = normalGeometry(); place.isValid())
        place.getRect(&options.x, &options.y, &options.cx, &options.cy);
}

void CtiClientFrame::Start()
{
    const ClientOptions& options = m_settings.Options();
    if (!options.minimizeOnStart || !options.hideMinimized || !QSystemTrayIcon::isSystemTrayAvailable())
        show();
    m_hotKeys.RegisterHotKeys();
}

void CtiClientFrame::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        emit ExitRequested();
}

void CtiClientFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_settings.Options().hideMinimized &&
        QSystemTrayIcon::isSystemTrayAvailable())
        QTimer::singleShot(0, this, &QWidget::hide);
}

void CtiClientFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu("&Файл");
    file->addAction("Параметры...", this, &CtiClientFrame::EditOptions);
    file->addAction("Горячие клавиши...", &m_hotKeys, &ClientHotKeys::Edit);
    file->addSeparator();
    file->addAction("База данных...", this, &CtiClientFrame::SelectDb);
    file->addAction("Сменить пароль...", this, &CtiClientFrame::ChangePassword);
    file->addSeparator();
    file->addAction("Выход", this, &CtiClientFrame::ExitRequested);

    if (ServerMenu::IsServerInstalled(m_settings))
        menuBar()->addMenu(new ServerMenu(m_settings, this));

    menuBar()->addMenu("&Справка")->addAction("Открыть руководство пользователя", this, [this] {
        OpenDocument(this, m_settings.ProgramDir() + "um_cti.pdf");
    });
}

void CtiClientFrame::CreateTrayIcon()
{
    auto* menu = new QMenu(this);
    menu->setDefaultAction(menu->addAction("Открыть TeskPhone", this, &CtiClientFrame::BringToFront));
    menu->addAction("Выход", this, &CtiClientFrame::ExitRequested);
    m_tray.setContextMenu(menu);
    m_tray.setToolTip(ClientCaption);
    m_tray.setIcon(Icon("teskphone"));
    // Many trays know no double click, so a single one does as well.
    connect(&m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            BringToFront();
    });
    m_tray.show();
}

void CtiClientFrame::ShowLinkState(bool linkUp)
{
    m_tray.setIcon(Icon(linkUp ? "teskphone" : "teskphone-offline"));
    m_tray.showMessage(ClientCaption, linkUp ? "Связь с сервером восстановлена" : "Нет связи с сервером",
                       linkUp ? QSystemTrayIcon::Information : QSystemTrayIcon::Critical, BalloonTimeMs);
}

void CtiClientFrame::BringToFront()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CtiClientFrame::EditOptions()
{
    ClientOptionsDialog dialog(this, m_settings);
    RunModal(dialog);
}

void CtiClientFrame::SelectDb()
{
    if (LogonDialogs().SelectDb(m_settings.ConnectionManager()))
        ShowMessageBox(this, "Для применения новых параметров перезапустите программу.");
}

void CtiClientFrame::ChangePassword()
{
    if (!LogonDialogs().ChangePassword(m_settings.ConnectionManager()))
        return;
    // At once: the services log on with the saved password too.
    SaveProfileOrLog(m_settings.DbProfile());
    ShowMessageBox(this, "Пароль изменен.");
}

} // namespace velmora::phone
