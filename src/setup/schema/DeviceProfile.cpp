#include "setup/schema/DeviceProfile.h"

#include "common/Files.h"

#include <QFileInfo>

namespace velmora::setup {

QString DeviceProfilePath(const QString& dataDir, int deviceId)
{
    return AsFolder(dataDir) + QString("device/device%1.ini").arg(deviceId);
}

Undo WriteDeviceProfile(const QString& dataDir, int deviceId, const QString& protocol,
                        const std::vector<VLMProfile::Param>& settings)
{
    const QString path = DeviceProfilePath(dataDir, deviceId);
    VLMProfile profile;
    profile.Init(path);
    profile.SetSection("Device");
    profile.SetParam("DeviceId", deviceId);
    profile.SetParam("Protocol", protocol);
    for (const auto& [name, value] : settings)
        profile.SetParam(name, value);

    UndoLog log;
    for (const auto& [key, name] : {std::pair{"FileInDir", "in"}, {"FileWorkDir", "work"}, {"FileOutDir", "out"}})
    {
        if (profile.GetParam(key).isEmpty())
            profile.SetParam(key, QString("cdr/%1/%2").arg(deviceId).arg(name));
        const QFileInfo folder(ResolvePath(dataDir, profile.GetParam(key)));
        // An input folder may end in a mask, such as "*.txt": a folder of that name would be walked instead.
        const bool isMask = folder.fileName().contains('*') || folder.fileName().contains('?');
        log.CreateFolder(isMask ? folder.path() : folder.filePath());
    }
    log.CreateFolder(QFileInfo(path).absolutePath());
    log.WillWriteFile(path);
    profile.Save();
    return log.Commit();
}

} // namespace velmora::setup
