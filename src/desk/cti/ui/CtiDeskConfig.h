#pragma once

#include "desk/frame/ui/DeskConfig.h"

namespace velmora::desk {

/// VLMCtiDesk: the calls that the telephony server stores.
DeskConfig CtiDeskConfig();

} // namespace velmora::desk
