#include "phone/ui/CallCenterView.h"

#include "common/ui/Appearance.h"
#include "phone/WatchDog.h"
#include "phone/ui/CallDialogs.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/DialDialog.h"
#include "phone/ui/JournalView.h"
#include "phone/ui/LinesView.h"
#include "phone/ui/NotProcessedCallsView.h"
#include "phone/ui/PhonebookTab.h"
#include "phone/ui/StatusPanel.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmora::phone {
namespace {

/// A call, a consultation and one more that waits.
constexpr int MyCallsRows = 3;

} // namespace

CCallCenterView::CCallCenterView(CallCenter& callCenter, const CWatchDog& watchDog, QWidget* parent)
    : QWidget(parent)
    , m_callCenter(callCenter)
    , m_watchDog(watchDog)
    , m_panel(new CStatusPanel(callCenter.Settings(), this))
    , m_myCallsView(new QTableView(this))
    , m_myCalls(*m_myCallsView, callCenter.Settings(), "MyCallsListCtrl",
                {{"Время", 60, &CCtiCall::GetStartTimeText},
                 {"Ext", 45, &CCtiCall::GetExt},
                 {"Номер", 100, &CCtiCall::GetNumberText},
                 {"Прод-сть", 60, Ticking(callCenter.Settings(), &CCtiCall::GetDurationText)},
                 {"Имя", 200, &CCtiCall::GetContactName},
                 {"Категория", 75, &CCtiCall::GetCategoryName},
                 {"Статус", 100, &CCtiCall::GetStateText}},
                [&callCenter](const CCtiCall& call) {
                    return RowStyle{callCenter.IsOwnExt(call) ? QColor(255, 255, 192) : QColor(192, 192, 192)};
                })
    , m_groupCalls(new CNotProcessedCallsView(callCenter, this))
    , m_lines(new CLinesView(callCenter, this))
    , m_journal(new CJournalView(callCenter, this))
    , m_notifications(callCenter)
{
    m_myCallsView->setObjectName("myCalls");
    m_myCallsView->setFixedHeight(m_myCallsView->horizontalHeader()->sizeHint().height() +
                                  MyCallsRows * m_myCallsView->verticalHeader()->defaultSectionSize() +
                                  2 * m_myCallsView->frameWidth());
    connect(m_myCallsView, &QWidget::customContextMenuRequested, this, &CCallCenterView::OnMyCallsMenu);

    auto* pages = new QTabWidget(this);
    pages->setObjectName("pages");
    pages->addTab(m_groupCalls, "Call-центр");
    pages->addTab(m_lines, "Линии");
    pages->addTab(m_journal, "Журнал");
    pages->setCurrentIndex(pages->addTab(new CPhonebookTab(callCenter, this), "Контакты"));
    connect(pages, &QTabWidget::currentChanged, this, &CCallCenterView::OnTimer);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(4);
    layout->addWidget(m_panel);
    layout->addWidget(m_myCallsView);
    layout->addWidget(pages);

    connect(&m_timer, &QTimer::timeout, this, &CCallCenterView::OnTimer);
    m_timer.start(100ms);
}

void CCallCenterView::AddCommands(QToolBar& toolBar)
{
    const auto add = [&](const char* icon, const char* text, void (CCallCenterView::*command)()) {
        return toolBar.addAction(Icon(icon), text, this, command);
    };

    add("phone-dial", "Позвонить", &CCallCenterView::OnDial);
    m_callCommands = {add("phone-answer", "Принять", &CCallCenterView::OnAnswer),
                      add("phone-drop", "Завершить", &CCallCenterView::OnDrop),
                      add("phone-hold", "Удержание", &CCallCenterView::OnHold),
                      add("phone-transfer", "Перевести", &CCallCenterView::OnTransfer)};
    toolBar.addSeparator();
    add("phone-add-contact", "Добавить в контакты", &CCallCenterView::OnAddToContacts)
        ->setPriority(QAction::LowPriority);
    toolBar.addSeparator();
    add("phone-comment", "Добавить комментарий", &CCallCenterView::OnComment)->setPriority(QAction::LowPriority);
    OnTimer();
}

void CCallCenterView::OnDial()
{
    if (RaiseDialDialog())
        return;
    m_callCenter.HoldConnectedCall();
    if (const std::optional<DialTarget> target = AskTarget())
        m_callCenter.SendDial(*target);
}

void CCallCenterView::OnAnswer()
{
    m_callCenter.SendAnswer(m_callCenter.GetCurrentCall());
}

void CCallCenterView::OnDrop()
{
    m_callCenter.SendDrop(m_callCenter.GetCurrentCall());
}

void CCallCenterView::OnTimer()
{
    m_callCenter.RemoveEndedCalls();
    const CallPtr current = m_callCenter.GetCurrentCall();
    for (QAction* command : m_callCommands)
        command->setEnabled(current != nullptr);
    m_panel->Update(current, m_watchDog.IsLinkUp());
    m_myCalls.Follow(m_callCenter.MyCalls().Calls());

    if (m_groupCalls->isVisible())
        m_groupCalls->Refresh();
    if (m_lines->isVisible())
        m_lines->Refresh();
    if (m_journal->isVisible())
        m_journal->RefreshRows();
}

void CCallCenterView::OnHold()
{
    m_callCenter.SendHold(m_callCenter.GetCurrentCall());
}

void CCallCenterView::OnTransfer()
{
    Transfer(m_callCenter.GetCurrentCall());
}

void CCallCenterView::OnAddToContacts()
{
    AddToContacts(this, m_callCenter.Settings(), CallInHand());
}

void CCallCenterView::OnComment()
{
    if (const CallPtr call = CallInHand())
        SendCallNote(this, m_callCenter, call);
}

void CCallCenterView::OnMyCallsMenu()
{
    const CallPtr call = m_myCalls.Selected();
    if (!call)
        return;
    PopUpMenu(*this, {{"Принять", [this, call] { m_callCenter.SendAnswer(call); }},
                      {"Завершить", [this, call] { m_callCenter.SendDrop(call); }},
                      {"Удержание", [this, call] { m_callCenter.SendHold(call); }},
                      {"Перевести...", [this, call] { Transfer(call); }}});
}

void CCallCenterView::Transfer(const CallPtr& call)
{
    if (!call || RaiseDialDialog())
        return;
    if (m_callCenter.CanJoinCalls())
        m_callCenter.SendTransfer(call);
    else if (const std::optional<DialTarget> target = AskTarget())
        m_callCenter.SendTransfer(call, *target);
}

bool CCallCenterView::RaiseDialDialog()
{
    if (!m_dialDialog)
        return false;
    m_dialDialog->raise();
    m_dialDialog->activateWindow();
    return true;
}

std::optional<DialTarget> CCallCenterView::AskTarget()
{
    // A hot key may ask while the main window is out of sight, and the dialog must not share its fate.
    const bool inSight = isVisible() && !window()->isMinimized();
    DialDialog dialog(inSight ? this : nullptr, m_callCenter.Settings());
    m_dialDialog = &dialog;
    QTimer::singleShot(0, &dialog, [this] { RaiseDialDialog(); });
    return RunModal(dialog) ? std::optional(dialog.Target()) : std::nullopt;
}

CallPtr CCallCenterView::CallInHand() const
{
    const CallPtr current = m_callCenter.GetCurrentCall();
    return current || !m_journal->isVisible() ? current : m_journal->SelectedCall();
}

} // namespace velmora::phone
