#pragma once

#include "common/DateTime.h"

#include <memory>
#include <span>
#include <vector>

namespace velmora::server {

class VLMDevConnection;

/// The connections of the current run, and those of earlier runs that are still storing their last lines.
class VLMDevConnections
{
public:
    using Items = std::span<const std::unique_ptr<VLMDevConnection>>;

    VLMDevConnections();
    /// Waits for every connection.
    ~VLMDevConnections();
    Q_DISABLE_COPY_MOVE(VLMDevConnections)

    /// Starts a connection for each profile of the folder whose device exists. Throws when none has started.
    void Load(const QString& folder);
    /// In the order of their profiles' names.
    Items Running() const { return m_running; }

    /// Ends the run without waiting.
    void CloseConnections();
    /// True when every closed connection has ended within the time.
    bool WaitForClosed(seconds limit);
    /// What the links of the connections that have ended still held when their stops ran out of time; lost.
    qsizetype LinesLeftUnread() const { return m_leftUnread; }

private:
    void Add(const QString& profilePath);

    std::vector<std::unique_ptr<VLMDevConnection>> m_running;
    std::vector<std::unique_ptr<VLMDevConnection>> m_closing;
    qsizetype m_leftUnread = 0;
};

} // namespace velmora::server
