#pragma once

#include "phone/CallCenter.h"
#include "phone/ClientSettings.h"
#include "phone/ServerConnectionManager.h"
#include "phone/WatchDog.h"
#include "support/TestInstallation.h"

namespace velmora::test {

/// The client's settings in the current TestInstallation, logged on to its database.
class LoggedOnSettings : public phone::ClientSettings
{
public:
    explicit LoggedOnSettings(const QString& login = "admin",
                              const QString& password = TestInstallation::AdminPassword);
};

/// The client without its windows, logged on to the server at this port.
struct TestClient
{
    explicit TestClient(quint16 port, const QString& ownExt = "101", const QString& login = "admin",
                        const QString& password = TestInstallation::AdminPassword);

    /// Has the watchdog look until the link is up.
    void Reconnect();

    LoggedOnSettings settings;
    phone::ClientOptions& options;
    phone::CServerConnectionManager link{settings};
    phone::CallCenter callCenter{settings, link};
    phone::CWatchDog watchDog{link};
};

} // namespace velmora::test
