#pragma once

#include "common/Clock.h"

namespace velmora {
class CVLMCommonDataSource;
struct VLMDevice;
} // namespace velmora

namespace velmora::server {

/// Keeps a data source reading: it reopens one that has failed, cuts a link that has been silent for too long, and
/// renews a Panasonic's TCP link regularly.
class SourceSupervisor
{
public:
    static constexpr seconds CheckInterval = 10s;
    static constexpr minutes ReconnectInterval = 2min;

    /// Starts the source.
    SourceSupervisor(CVLMCommonDataSource& source, const VLMDevice& device);

    /// Does nothing until `CheckInterval` has passed since the last check.
    void Check();

private:
    void CheckRunningSource(Clock::Tick now);

    CVLMCommonDataSource& m_source;
    /// 0 is no limit.
    minutes m_longestSilence;
    bool m_renewsLink;
    Clock::Tick m_lastCheck = Clock::Monotonic();
    Clock::Tick m_lastReconnect = m_lastCheck;
};

} // namespace velmora::server
