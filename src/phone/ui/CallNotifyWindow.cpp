#include "phone/ui/CallNotifyWindow.h"

#include "common/ui/Appearance.h"
#include "phone/CallCenter.h"
#include "phone/ClientSettings.h"
#include "phone/ui/CallDialogs.h"
#include "ui_CallNotifyWindow.h"

#include <QScopedValueRollback>
#include <QScreen>

namespace velmora::phone {
namespace {

constexpr const char* ContactLink = "contact";
constexpr const char* NoteLink = "note";
/// Room for the window manager's frame.
constexpr QPoint CornerGap(8, 8);

QString Line(const QString& label, const QString& html)
{
    return "<span style='color: #7d0000'>" + label + "</span><span style='color: #4b4b4b'>" + html + "</span>";
}

QString Link(const QString& target, const QString& text, const QString& placeholder)
{
    return "<a href='" + target + "'>" + (text.isEmpty() ? placeholder : text).toHtmlEscaped() + "</a>";
}

} // namespace

// It has no parent, with which it would be minimised. As a tool window it leaves open the menu that the operator is
// choosing from when a call rings; Qt closes open menus for any other new window.
CallNotifyWindow::CallNotifyWindow(CallCenter& callCenter, CallPtr call)
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_ui(std::make_unique<Ui::CallNotifyWindow>())
    , m_callCenter(callCenter)
    , m_call(std::move(call))
{
    m_ui->setupUi(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_ui->answer->setIcon(Icon("phone-answer"));
    m_ui->drop->setIcon(Icon("phone-drop"));
    Render();

    connect(m_ui->details, &QLabel::linkActivated, this, &CallNotifyWindow::OnLink);
    connect(m_ui->answer, &QPushButton::clicked, this,
            [this] { m_showsEnded ? m_callCenter.Redial(*m_call) : m_callCenter.SendAnswer(m_call); });
    connect(m_ui->drop, &QPushButton::clicked, this,
            [this] { m_showsEnded ? reject() : m_callCenter.SendDrop(m_call); });
    connect(&m_timer, &QTimer::timeout, this, &CallNotifyWindow::Tick);
    m_timer.start(1s);
}

CallNotifyWindow::~CallNotifyWindow() = default;

void CallNotifyWindow::Dismiss()
{
    if (!m_touched)
        reject();
}

void CallNotifyWindow::Tick()
{
    if (!isVisible())
    {
        // Dialogs of several calls end in any order, so one that this window owns may still be on the stack.
        if (!m_followingLink && !findChild<QDialog*>())
            deleteLater();
        return;
    }

    if (IsDueToClose())
        Dismiss();

    if (m_call->IsEnded() && !std::exchange(m_showsEnded, true))
    {
        m_ui->answer->setText("Перезвонить");
        m_ui->drop->setText("Закрыть");
        m_ui->drop->setIcon({});
    }
    setWindowTitle(Title());
    Render();
}

bool CallNotifyWindow::IsDueToClose() const
{
    const ClientOptions& options = m_callCenter.Settings().Options();
    if (!options.closeNotifications || (options.dontCloseNotAnsweredNotifications && m_call->IsUnanswered()))
        return false;

    const DateTime now = m_callCenter.Settings().GetServerTime();
    const seconds elapsed = options.notifyCloseType == NotifyCloseType::AfterDisconnect
                                ? m_call->GetSecondsSinceDisconnect(now)
                                : m_call->GetSecondsSinceConnect(now);
    return elapsed >= seconds(options.notifyWindowClosingDelay);
}

QString CallNotifyWindow::Title() const
{
    const DateTime now = m_callCenter.Settings().GetServerTime();
    const QString title = "Звонок - %1 - %2";
    if (m_call->GetState() == CallState::Offering)
        return title.arg(m_call->GetWaitTimeText(now), m_call->GetStateText());
    if (m_call->IsEnded() && m_call->IsUnanswered())
        return title.arg(m_call->GetWaitTimeText(now), "не отвечен");
    if (m_call->IsConnected() || m_call->IsEnded())
        return title.arg(m_call->GetTalkTimeText(now), m_call->GetStateText());
    return {};
}

void CallNotifyWindow::Render()
{
    const QString text =
        QStringList{Line("Время: ", m_call->GetStartTimeText()),
                    Line("Телефон: ", m_call->GetDialNumber().toHtmlEscaped()),
                    Line("Имя: ", Link(ContactLink, m_call->GetContactName(), "<добавить в контакт>")),
                    Line("Направление: ", m_call->GetLocation().toHtmlEscaped()),
                    Line("Примечание: ", Link(NoteLink, m_call->GetComment(), "<добавить примечание>"))}
            .join("<br>");
    if (text == m_ui->details->text())
        return;

    m_ui->details->setText(text);
    QRect place(0, 0, width(), layout()->totalHeightForWidth(width()));
    place.moveBottomRight(screen()->availableGeometry().bottomRight() - CornerGap);
    setGeometry(place);
}

void CallNotifyWindow::OnLink(const QString& link)
{
    const QScopedValueRollback following(m_followingLink, true);
    m_touched = true;
    if (link == ContactLink)
        AddToContacts(this, m_callCenter.Settings(), m_call);
    else
        SendCallNote(this, m_callCenter, m_call);
    Render();
}

} // namespace velmora::phone
