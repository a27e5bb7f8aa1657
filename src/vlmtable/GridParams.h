#pragma once

#include "common/db/DbValue.h"

#include <array>

namespace velmora::grid {

/// The values of the markers ?<Param1>?, ?<Param2>? and ?<Param3>?. One that is not given is NULL.
using GridParams = std::array<DbValue, 3>;

} // namespace velmora::grid
