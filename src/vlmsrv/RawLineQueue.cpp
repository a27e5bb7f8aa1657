#include "vlmsrv/RawLineQueue.h"

#include <utility>

namespace velmora::server {

void RawLineQueue::SetOpen(bool open)
{
    const std::lock_guard lock(m_mutex);
    m_isOpen = open;
    m_lines.clear();
}

void RawLineQueue::Add(const QString& line)
{
    const std::lock_guard lock(m_mutex);
    if (!m_isOpen)
        return;
    if (m_lines.size() == Capacity)
        m_lines.removeFirst();
    m_lines.append(line);
}

QStringList RawLineQueue::Take()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_lines, {});
}

} // namespace velmora::server
