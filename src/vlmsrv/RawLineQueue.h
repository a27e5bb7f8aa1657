#pragma once

#include <QStringList>

#include <mutex>

namespace velmora::server {

/// An exchange's lines on their way to a terminal window. Whoever adds a line never waits for whoever takes it: when
/// nobody does, the oldest are dropped. Safe on any thread.
class RawLineQueue
{
public:
    static constexpr qsizetype Capacity = 2000;

    /// A queue begins closed, and a closed one keeps nothing.
    void SetOpen(bool open);
    void Add(const QString& line);
    QStringList Take();

private:
    std::mutex m_mutex;
    bool m_isOpen = false;
    QStringList m_lines;
};

} // namespace velmora::server
