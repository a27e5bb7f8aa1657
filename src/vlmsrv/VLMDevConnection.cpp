#include "vlmsrv/VLMDevConnection.h"

#include "common/Exception.h"
#include "tools/pipeline/reporting/VLMFileLog.h"

namespace velmora::server {

VLMDevConnection::VLMDevConnection(VLMDevice device, const VLMProfile& profile)
    : m_profilePath(profile.FileName())
    , m_running(std::move(device))
    , m_saved(m_running)
    , m_chain(m_running.id, profile)
{}

ConnectionState VLMDevConnection::State() const
{
    const WorkThreadStatus status = m_chain.GetStatus();
    const VLMFileLog* log = m_chain.ErrorLog();
    return {.deviceId = m_saved.id,
            .deviceName = m_saved.name,
            .status = status,
            .statusDescription = GetStatusDescription(status, m_chain.Waiting()),
            .errorCount = log ? log->ErrorCount() : 0,
            .runTime = m_chain.GetStatistic().runTime};
}

VLMFileLog& VLMDevConnection::ErrorLog() const
{
    if (!m_chain.ErrorLog())
        throw VLMCommonException("Ошибка инициализации протокола ошибок.");
    return *m_chain.ErrorLog();
}

VLMDevice VLMDevConnection::LoadDevice() const
{
    VLMDevice device;
    device.Load(m_running.id);
    return device;
}

void VLMDevConnection::SaveDevice(VLMDevice device)
{
    TakeFoundDateFormat();
    // Also fails for a row that has been deleted, which an update would pass over.
    device.id = LoadDevice().id;
    device.SaveToDb();
    m_chain.SetSaveRules(device);
    m_saved = std::move(device);
}

bool VLMDevConnection::IsNeedRestart()
{
    TakeFoundDateFormat();
    return m_saved.IsNeedRestart(m_running);
}

/// The parser runs with the layout that it found and has stored it in the row, as a save would have, so an unchanged
/// save of that row needs no new chain.
void VLMDevConnection::TakeFoundDateFormat()
{
    const std::optional<QString> found = m_chain.FoundDateFormat();
    if (!found || *found == m_running.dateFormat)
        return;
    if (m_saved.dateFormat == m_running.dateFormat)
        m_saved.dateFormat = *found;
    m_running.dateFormat = *found;
}

DataSources VLMDevConnection::LoadSources() const
{
    VLMProfile profile = ReadDeviceProfile(m_profilePath);
    return {.type = ParseProtocol(profile.GetParam("Protocol")).value_or(ConnectionType::Com),
            .com = ComSettings::Load(profile),
            .tcp = TcpSettings::Load(profile),
            .file = FileSettings::Load(profile)};
}

void VLMDevConnection::SaveSources(const DataSources& sources)
{
    VLMProfile profile = ReadDeviceProfile(m_profilePath);
    profile.SetParam("Protocol", ProtocolName(sources.type));
    switch (sources.type)
    {
    case ConnectionType::Com:
        sources.com.Save(profile);
        break;
    case ConnectionType::Tcp:
        sources.tcp.Save(profile);
        break;
    case ConnectionType::File:
        sources.file.Save(profile);
        break;
    }
    if (profile.IsModified())
        profile.Save();
}

VLMProfile ReadDeviceProfile(const QString& path)
{
    VLMProfile profile;
    if (!profile.Init(path))
        throw VLMCommonException(QString("Ошибка чтения профайла '%1'").arg(path));
    profile.SetSection(DeviceSection);
    return profile;
}

} // namespace velmora::server
