#include "phone/ui/NotifyWindowList.h"

#include "phone/CallCenter.h"
#include "phone/ClientSettings.h"
#include "phone/ui/CallNotifyWindow.h"

#include <algorithm>

namespace velmora::phone {
namespace {

/// A call that ended this shortly before its caller was connected elsewhere was passed on, not missed.
constexpr seconds HandOverTime = 5s;

} // namespace

NotifyWindowList::NotifyWindowList(CallCenter& callCenter)
    : m_callCenter(callCenter)
{
    connect(&callCenter, &CallCenter::IncomingCall, this, &NotifyWindowList::Open);
    connect(&callCenter, &CallCenter::CallConnected, this, &NotifyWindowList::CloseNotifyOnConnect);
    connect(&callCenter, &CallCenter::CallForgotten, this, [this](const CallPtr& forgotten) {
        DismissFirst([&](const CCtiCall& call) { return &call == forgotten.get(); });
    });
}

NotifyWindowList::~NotifyWindowList()
{
    qDeleteAll(m_windows);
}

void NotifyWindowList::Open(const CallPtr& call)
{
    if (!m_callCenter.Settings().Options().showNotifications)
        return;
    std::erase(m_windows, nullptr);
    m_windows.emplace_back(new CallNotifyWindow(m_callCenter, call))->show();
}

void NotifyWindowList::CloseNotifyOnConnect(const QString& guid, const QString& dialNumber)
{
    const DateTime now = m_callCenter.Settings().GetServerTime();
    DismissFirst([&](const CCtiCall& call) {
        return call.GetGuid() != guid && call.GetDialNumber() == dialNumber &&
               call.GetSecondsSinceDisconnect(now) < HandOverTime;
    });
}

void NotifyWindowList::DismissFirst(const std::function<bool(const CCtiCall&)>& matches)
{
    const auto found = std::ranges::find_if(m_windows, [&](const CallNotifyWindow* window) {
        return window && window->isVisible() && matches(window->Call());
    });
    if (found != m_windows.end())
        (*found)->Dismiss();
}

} // namespace velmora::phone
