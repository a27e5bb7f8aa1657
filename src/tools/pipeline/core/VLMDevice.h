#pragma once

#include "common/DateTime.h"

#include <QString>

namespace velmora {

class IVLMLog;

/// An exchange: its row of `device`, as a value. An editor works on a copy of its own.
/// The database is reached through the calling thread's connection.
struct VLMDevice
{
    int id = -1;
    int deviceTypeId = -1;
    QString name;
    QString vendorName;
    QString modelName;
    QString version;
    /// With its placeholders; see `ExpandedLogDir`.
    QString logDir;
    /// The layout of the exchange's dates; empty for the template's own.
    QString dateFormat;
    /// The exchange prints the time at which a call ended.
    bool timeCorrection = false;
    /// The silence after which the link is reopened; 0 is never.
    minutes noDataTimeout{};

    int minDialLength = 0;
    seconds minDuration{};
    double minCost = 0;
    bool isSaveIncoming = true;
    bool isSaveOutgoing = true;
    bool isSaveInternal = true;
    bool isSaveToDb = true;
    bool isSaveToLog = true;
    bool isCheckUniqueCdr = false;

    /// The choices of a bill import; not stored.
    bool isSaveSms = true;
    bool isSaveMms = true;
    bool isSaveGprs = true;

    bool operator==(const VLMDevice&) const = default;

    /// Reads the row. Throws when there is none.
    void Load(int deviceId);
    /// Reads the row and checks that its template exists. False after reporting why not; what was read stays.
    bool Init(int deviceId, IVLMLog& log);
    /// Both throw.
    void SaveToDb() const;
    void SaveDateFormat(const QString& format);

    /// The record template: "config/VENDOR/MODEL[VERSION].ini" in the data folder.
    QString ConfigFile() const;
    /// `logDir` with the data folder for "#APP#", "#APPDATA#" and "#DATA#", and `name` for "#PBX_NAME#".
    QString ExpandedLogDir() const;
    /// True when it differs from `running` in an option that a chain reads only while it is built.
    bool IsNeedRestart(const VLMDevice& running) const;
};

} // namespace velmora
