#pragma once

#include "common/Files.h"
#include "console/ServerLink.h"
#include "support/PlainExchange.h"
#include "support/Program.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/VLMSettings.h"

// Connections for a call server of the test's installation, and the server itself.
namespace velmora::test {

/// Adds a plain exchange with a profile, which is named so that the server lists the connections as they were added.
template <typename Settings>
VLMDevice AddConnection(const QString& name, ConnectionType type, const Settings& settings)
{
    VLMDevice device = AddPlainExchange(name);
    VLMProfile profile;
    profile.Init(VLMSettings::DataDir() + QString("device/test%1.ini").arg(device.id, 3, 10, QChar(u'0')));
    settings.Save(profile);
    profile.SetParam("DeviceId", device.id);
    profile.SetParam("Protocol", ProtocolName(type));
    profile.Save();
    return device;
}

inline VLMDevice AddTcpConnection(const QString& name, int port)
{
    return AddConnection(name, ConnectionType::Tcp, TcpSettings{.port = port});
}

/// Its folders are the default ones, scanned every second.
inline VLMDevice AddFolderConnection(const QString& name)
{
    return AddConnection(name, ConnectionType::File, FileSettings{.scanPeriod = 1s});
}

inline void DropFile(const QString& name, const QByteArray& content)
{
    const QString folder = VLMSettings::DataDir() + FileSettings().inDir;
    WriteFile(folder + "/." + name, content);
    QFile::rename(folder + "/." + name, folder + '/' + name);
}

/// A new installation has a connection of its own.
inline void RemoveShippedConnection()
{
    QFile::remove(VLMSettings::DataDir() + "device/device1.ini");
}

/// Lines of the plain exchange: two-minute calls to St Petersburg, each number a call of its own.
inline QByteArray PlainLines(int first, int count)
{
    const DateTime morning = *MakeDateTime(2026, 3, 2, 9);
    QByteArray lines;
    for (int number = first; number < first + count; ++number)
        lines += PlainRecord{morning + seconds(number), 2min, "101", "88125550101"}.Line().toLatin1() + "\r\n";
    return lines;
}

inline qint64 StoredCalls()
{
    return DbGetConnection().ScalarInt("SELECT COUNT(*) FROM [pbx_call]");
}

/// "vlmsrv -Foreground", once it answers on its socket.
class RunningService : public Program
{
public:
    RunningService()
        : Program("vlmsrv", {"-Foreground"})
    {
        const auto answers = [] { return console::ServerLink::Open(VLMSettings::DataDir()) != nullptr; };
        if (!WaitUntil([&] { return !IsRunning() || answers(); }) || !IsRunning())
            throw VLMCommonException("the call server did not start: " + Output());
    }
};

} // namespace velmora::test
