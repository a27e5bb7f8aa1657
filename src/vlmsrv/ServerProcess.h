#pragma once

#include "common/app/ServiceShell.h"

namespace velmora::server {

/// Runs the call server until the event loop ends; the result is the exit code. A service starts its connections by
/// itself and throws when it can't. A local server waits for a control panel to do that, and ends with its last client.
int RunServer(ServiceMode mode);

} // namespace velmora::server
