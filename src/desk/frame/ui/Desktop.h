#pragma once

namespace velmora::desk {

struct DeskConfig;

/// The whole life of a desktop program in an application that exists: the environment, the logon and the main frame.
/// Returns the exit code, which is 0 also when the logon did not succeed.
int Run(const DeskConfig& config);

} // namespace velmora::desk
