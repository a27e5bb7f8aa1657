#pragma once

#include "common/DateTime.h"

#include <functional>

namespace velmora {

enum class ServiceMode
{
    /// Started without a switch, by a person or by the control panel.
    Local,
    /// Started with "-Foreground", as its unit does.
    Service,
};

struct ServiceInfo
{
    /// Of the unit and of the lock file: "vlmsrv".
    QString name;
    QString description;
    /// How long systemd lets a stop take before it kills the server; its own default.
    seconds stopTimeout = 90s;
};

/// The whole `main` of a server: installs or removes its unit, or calls `serve` as the only such server of its data
/// folder. `serve` starts the server, runs QCoreApplication::exec, which SIGTERM and SIGINT end, and returns the exit
/// code. What it throws goes to standard error and fails the process; logging it is the server's own business.
int RunService(int argc, char** argv, const ServiceInfo& service, const std::function<int(ServiceMode)>& serve);

} // namespace velmora
