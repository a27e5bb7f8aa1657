#include "phone/ui/NotProcessedCallsView.h"

#include "phone/CallCenter.h"
#include "phone/ui/CallDialogs.h"
#include "phone/ui/ClientWindows.h"

namespace velmora::phone {
namespace {

struct QueueColours
{
    QColor waiting;
    QColor overdue;
    QColor taken;
};

constexpr QueueColours OwnColours{{255, 255, 0}, {255, 0, 0}, {0, 255, 0}};
constexpr QueueColours OthersColours{{153, 204, 255}, {255, 153, 0}, {192, 192, 192}};

} // namespace

CNotProcessedCallsView::CNotProcessedCallsView(CallCenter& callCenter, QWidget* parent)
    : QTableView(parent)
    , m_callCenter(callCenter)
    , m_list(*this, callCenter.Settings(), "CallsListCtrl",
             {{"Время", 60, &CCtiCall::GetStartTimeText},
              {"Ext", 45, &CCtiCall::GetExt},
              {"Номер", 100, &CCtiCall::GetNumberText},
              {"Ожидание", 60, Ticking(callCenter.Settings(), &CCtiCall::GetAgeText)},
              {"Имя", 200, &CCtiCall::GetContactName},
              {"Категория", 75, &CCtiCall::GetCategoryName}},
             [this](const CCtiCall& call) { return StyleOf(call); })
{
    setObjectName("groupCalls");
    connect(this, &QWidget::customContextMenuRequested, this, &CNotProcessedCallsView::ShowMenu);
    connect(this, &QTableView::doubleClicked, this, [this] {
        if (const CallPtr call = m_list.Selected())
            m_callCenter.RedialGroupCall(*call);
    });
}

void CNotProcessedCallsView::Refresh()
{
    m_list.Follow(m_callCenter.GroupCalls().Calls());
}

RowStyle CNotProcessedCallsView::StyleOf(const CCtiCall& call) const
{
    const ClientSettings& settings = m_callCenter.Settings();
    const QueueColours& colours = m_callCenter.IsOwnExt(call) ? OwnColours : OthersColours;
    if (call.IsTaken())
        return {colours.taken};
    const bool overdue = call.GetSecondsSinceOffer(settings.GetServerTime()) >= seconds(settings.Options().alarmDelay);
    return {overdue ? colours.overdue : colours.waiting};
}

void CNotProcessedCallsView::ShowMenu()
{
    const CallPtr call = m_list.Selected();
    if (!call)
        return;
    const auto process = [this, call] {
        if (SendCallNote(this, m_callCenter, call))
            m_callCenter.SendProcessed(*call);
    };
    PopUpMenu(*this, {{"Внести комментарий...", process}});
}

} // namespace velmora::phone
