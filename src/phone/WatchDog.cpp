#include "phone/WatchDog.h"

#include "phone/ServerConnectionManager.h"

namespace velmora::phone {

CWatchDog::CWatchDog(CServerConnectionManager& link)
    : m_link(link)
{
    connect(&m_link, &CServerConnectionManager::LoggedOn, this, [this] {
        if (!std::exchange(m_linkUp, true))
            emit LinkRestored();
    });
    connect(&m_timer, &QTimer::timeout, this, &CWatchDog::Execute);
    m_timer.start(3s);
}

void CWatchDog::Execute()
{
    if (m_link.IsConnected())
        return;
    if (std::exchange(m_linkUp, false))
        emit LinkLost();
    m_link.Connect();
}

} // namespace velmora::phone
