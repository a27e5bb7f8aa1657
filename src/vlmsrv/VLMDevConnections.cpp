#include "vlmsrv/VLMDevConnections.h"

#include "common/Exception.h"
#include "common/FileLogger.h"
#include "common/db/DbHelper.h"
#include "vlmsrv/VLMDevConnection.h"

#include <QDir>

namespace velmora::server {
namespace {

constexpr QStringView LogSource = u"VLMService";

bool IsDeviceExists(int deviceId)
{
    return DbGetConnection().ScalarInt("SELECT COUNT(*) FROM [device] WHERE [Id] = @Id", {{"@Id", deviceId}}) != 0;
}

} // namespace

VLMDevConnections::VLMDevConnections() = default;
VLMDevConnections::~VLMDevConnections() = default;

void VLMDevConnections::Load(const QString& folder)
{
    bool hasFailed = false;
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.ini"}, QDir::Files, QDir::Name))
    {
        try
        {
            Add(file.filePath());
        }
        catch (const VLMCommonException& error)
        {
            LogError(LogSource, error, file.filePath());
            hasFailed = true;
        }
    }

    if (m_running.empty())
    {
        throw VLMCommonException(hasFailed
                                     ? "Ошибка подключения к устройствам."
                                     : "Не найдено ни одного конфигурационного файла для подключения к устройствам.");
    }
}

void VLMDevConnections::Add(const QString& profilePath)
{
    const VLMProfile profile = ReadDeviceProfile(profilePath);
    const int deviceId = profile.GetLongParam("DeviceId");
    if (!IsDeviceExists(deviceId))
        return;

    VLMDevice device;
    device.Load(deviceId);
    m_running.push_back(std::make_unique<VLMDevConnection>(std::move(device), profile));
}

void VLMDevConnections::CloseConnections()
{
    for (auto& connection : std::exchange(m_running, {}))
    {
        connection->Chain().Close();
        m_closing.push_back(std::move(connection));
    }
}

bool VLMDevConnections::WaitForClosed(seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::erase_if(m_closing, [&](const auto& connection) {
        if (!connection->Chain().WaitUntilEnded(deadline))
            return false;
        m_leftUnread += connection->Chain().LinesLeftUnread();
        return true;
    });
    return m_closing.empty();
}

} // namespace velmora::server
