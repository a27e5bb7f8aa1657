#pragma once

#include "phone/CallCenter.h"
#include "phone/ui/CallListCtrl.h"
#include "phone/ui/NotifyWindowList.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

class QTableView;
class QToolBar;

namespace velmora::phone {

class CJournalView;
class CLinesView;
class CNotProcessedCallsView;
class CStatusPanel;
class CWatchDog;
class DialDialog;

/// The inside of the main window: the display, the operator's calls and the four pages; and the call commands.
class CCallCenterView : public QWidget
{
    Q_OBJECT

public:
    /// Throws DbException.
    CCallCenterView(CallCenter& callCenter, const CWatchDog& watchDog, QWidget* parent);

    void AddCommands(QToolBar& toolBar);

    /// Holds the call in progress and asks for a number.
    void OnDial();
    void OnAnswer();
    void OnDrop();

private:
    void OnTimer();
    void OnHold();
    void OnTransfer();
    void OnAddToContacts();
    void OnComment();
    void OnMyCallsMenu();

    void Transfer(const CallPtr& call);
    /// True when the dial dialog is open already; it is then brought to the front.
    bool RaiseDialDialog();
    std::optional<DialTarget> AskTarget();
    /// The current call, else the one selected in the journal while that is shown.
    CallPtr CallInHand() const;

    CallCenter& m_callCenter;
    const CWatchDog& m_watchDog;
    CStatusPanel* m_panel;
    QTableView* m_myCallsView;
    CallListCtrl m_myCalls;
    CNotProcessedCallsView* m_groupCalls;
    CLinesView* m_lines;
    CJournalView* m_journal;
    NotifyWindowList m_notifications;
    QPointer<DialDialog> m_dialDialog;
    /// The commands that need a current call.
    QList<QAction*> m_callCommands;
    QTimer m_timer;
};

} // namespace velmora::phone
