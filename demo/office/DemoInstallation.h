#pragma once

#include "common/DateTime.h"
#include "common/db/DbAddress.h"

namespace velmora::demo {

/// Turns a new installation into the demonstration: the office, its users with this password, and its calls of the
/// three months up to `now`. VLMSettings has the installation's folders. On the server the address carries the login
/// of the server's administrator. It logs the process on for this, and off again.
void InstallDemonstration(const DbAddress& address, const QString& password, DateTime now);

} // namespace velmora::demo
