#pragma once

#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/reporting/VLMCallStatistic.h"
#include "tools/pipeline/sources/SourceSettings.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"

#include <QDBusObjectPath>

class QDBusArgument;

// The paths and structures of VLMService.xml.
namespace velmora::server {

inline constexpr const char* ServicePath = "/VLMService";
/// Below a connection's path.
inline constexpr const char* DeviceSubpath = "/Device";
inline constexpr const char* SourcesSubpath = "/Sources";

/// A connection to an exchange at one moment.
struct ConnectionState
{
    /// Never used again for another connection.
    QDBusObjectPath path;
    int deviceId = 0;
    QString deviceName;
    WorkThreadStatus status = WorkThreadStatus::NotStarted;
    QString statusDescription;
    int errorCount = 0;
    /// `DayZero` while the chain is not built.
    DateTime runTime = DayZero;
};

/// How an exchange's lines reach us, and the settings of all three ways.
struct DataSources
{
    ConnectionType type = ConnectionType::Com;
    ComSettings com;
    TcpSettings tcp;
    FileSettings file;

    bool operator==(const DataSources&) const = default;
};

/// Tells Qt D-Bus how the structures travel. Each side calls it before its first message.
void RegisterRecords();

} // namespace velmora::server

QDBusArgument& operator<<(QDBusArgument& out, const velmora::CallTotals& record);
const QDBusArgument& operator>>(const QDBusArgument& in, velmora::CallTotals& record);
QDBusArgument& operator<<(QDBusArgument& out, const velmora::ConnectionStatistic& record);
const QDBusArgument& operator>>(const QDBusArgument& in, velmora::ConnectionStatistic& record);
QDBusArgument& operator<<(QDBusArgument& out, const velmora::VLMDevice& record);
const QDBusArgument& operator>>(const QDBusArgument& in, velmora::VLMDevice& record);
QDBusArgument& operator<<(QDBusArgument& out, const velmora::server::ConnectionState& record);
const QDBusArgument& operator>>(const QDBusArgument& in, velmora::server::ConnectionState& record);
QDBusArgument& operator<<(QDBusArgument& out, const velmora::server::DataSources& record);
const QDBusArgument& operator>>(const QDBusArgument& in, velmora::server::DataSources& record);
