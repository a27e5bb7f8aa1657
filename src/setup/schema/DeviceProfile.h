#pragma once

#include "setup/schema/UndoLog.h"
#include "tools/base/VLMProfile.h"

namespace velmora::setup {

/// "device/device1.ini" in the data folder.
QString DeviceProfilePath(const QString& dataDir, int deviceId);

/// Writes a device's profile, with drop folders of its own under "cdr" unless `settings` name others, and creates the
/// folders. `protocol` is "COM", "TCP" or "FILE".
Undo WriteDeviceProfile(const QString& dataDir, int deviceId, const QString& protocol,
                        const std::vector<VLMProfile::Param>& settings = {});

} // namespace velmora::setup
