#include "vlmsrv/SourceSupervisor.h"

#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"

namespace velmora::server {
namespace {

/// The row of `device_type` for a box that collects records, and may well have none for hours.
constexpr int DataBufferType = 3;

bool IsPanasonic(const VLMDevice& device)
{
    return device.vendorName == "Panasonic";
}

} // namespace

SourceSupervisor::SourceSupervisor(CVLMCommonDataSource& source, const VLMDevice& device)
    : m_source(source)
    , m_longestSilence(device.deviceTypeId == DataBufferType ? 0min : device.noDataTimeout)
    , m_renewsLink(IsPanasonic(device) && source.GetConnectionType() == ConnectionType::Tcp)
{
    m_source.SetPanasonicMode(IsPanasonic(device));
    m_source.Start();
}

void SourceSupervisor::Check()
{
    const Clock::Tick now = Clock::Monotonic();
    if (now - m_lastCheck < CheckInterval)
        return;
    m_lastCheck = now;

    if (m_source.Status() == WorkThreadStatus::Running)
        CheckRunningSource(now);
    else if (m_source.IsThreadClosed())
        m_source.Start(/*silent=*/true);
}

void SourceSupervisor::CheckRunningSource(Clock::Tick now)
{
    if (m_longestSilence > 0min && now - m_source.TimeOfLastData() >= m_longestSilence)
        m_source.CloseConnection();
    if (m_renewsLink && now - m_lastReconnect >= ReconnectInterval)
    {
        m_source.CloseConnection();
        m_lastReconnect = now;
    }
}

} // namespace velmora::server
