#include "tools/pipeline/core/VLMDevice.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/db/DbHelper.h"
#include "tools/base/VLMSettings.h"
#include "tools/pipeline/core/VLMLog.h"

#include <algorithm>
#include <tuple>

namespace velmora {

void VLMDevice::Load(int deviceId)
{
    id = deviceId;
    const DbRecordset row = DbGetConnection().OpenRecordset("SELECT * FROM [device] WHERE [Id] = @Id", {{"@Id", id}});
    if (row.IsEOF())
        throw VLMCommonException(QString("Ошибка определения параметров устройства #%1.").arg(id));

    deviceTypeId = row.GetInt("DeviceTypeId");
    name = row.GetString("Name");
    vendorName = row.GetString("DeviceVendorName");
    modelName = row.GetString("DeviceModelName");
    version = row.GetString("DeviceVersion");
    logDir = row.GetString("LogDir");
    dateFormat = row.GetString("DateFormat");
    timeCorrection = row.GetBool("CallEndTime");
    noDataTimeout = minutes(std::max(row.GetInt("NoDataTimeout"), 0));
    minDialLength = row.GetInt("MinDialLength");
    minDuration = seconds(row.GetInt("MinDuration"));
    minCost = row.GetDouble("MinCost");
    isSaveIncoming = row.GetBool("SaveIncoming");
    isSaveOutgoing = row.GetBool("SaveOutgoing");
    isSaveInternal = row.GetBool("SaveInternal");
    isSaveToDb = row.GetBool("SaveToDb");
    isSaveToLog = row.GetBool("SaveToLog");
    isCheckUniqueCdr = row.GetBool("CheckUniqueCDR");
}

bool VLMDevice::Init(int deviceId, IVLMLog& log)
{
    try
    {
        Load(deviceId);
        if (!FileExists(ConfigFile()))
            throw VLMCommonException(QString("Не найден конфигурационный файл \"%1\".").arg(ConfigFile()));
        return true;
    }
    catch (const VLMCommonException& error)
    {
        log.ReportMessage(LogMessageType::CriticalError, "DeviceProperties", error.GetMessage());
        return false;
    }
}

void VLMDevice::SaveToDb() const
{
    DbGetConnection().Run("p_upd_device", {{"@Id", id},
                                           {"@DeviceTypeId", deviceTypeId},
                                           {"@Name", name},
                                           {"@DeviceVendorName", vendorName},
                                           {"@DeviceModelName", modelName},
                                           {"@DeviceVersion", version},
                                           {"@DateFormat", dateFormat},
                                           {"@MinDialLength", minDialLength},
                                           {"@MinDuration", minDuration},
                                           {"@MinCost", minCost},
                                           {"@SaveIncoming", isSaveIncoming},
                                           {"@SaveOutgoing", isSaveOutgoing},
                                           {"@SaveInternal", isSaveInternal},
                                           {"@SaveToDb", isSaveToDb},
                                           {"@SaveToLog", isSaveToLog},
                                           {"@CheckUniqueCDR", isCheckUniqueCdr},
                                           {"@CallEndTime", timeCorrection},
                                           {"@NoDataTimeout", noDataTimeout.count()},
                                           {"@LogDir", logDir}});
}

void VLMDevice::SaveDateFormat(const QString& format)
{
    dateFormat = format;
    DbGetConnection().Run("UPDATE [device] SET [DateFormat] = @DateFormat WHERE [Id] = @Id",
                          {{"@DateFormat", format}, {"@Id", id}});
}

QString VLMDevice::ConfigFile() const
{
    const bool hasVersion = !version.isEmpty() && version != "...";
    return VLMSettings::DataDir() + "config/" + vendorName + '/' + modelName + (hasVersion ? '[' + version + ']' : "") +
           ".ini";
}

QString VLMDevice::ExpandedLogDir() const
{
    QString folder = logDir;
    for (const char* placeholder : {"#APP#", "#APPDATA#", "#DATA#"})
        folder.replace(placeholder, VLMSettings::DataDir());
    folder.replace("#PBX_NAME#", name);
    return NormalizePath(folder).replace("//", "/");
}

bool VLMDevice::IsNeedRestart(const VLMDevice& running) const
{
    // The folder as the file writer opens it, since a new name moves it too; the type decides whether a silent
    // exchange is cut off.
    const auto readOnce = [](const VLMDevice& device) {
        return std::tuple(device.vendorName, device.modelName, device.version, device.ExpandedLogDir(),
                          device.dateFormat, device.isSaveToDb, device.isSaveToLog, device.timeCorrection,
                          device.noDataTimeout, device.deviceTypeId);
    };
    return readOnce(*this) != readOnce(running);
}

} // namespace velmora
