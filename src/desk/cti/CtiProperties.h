#pragma once

#include "desk/properties/PropertyText.h"

namespace velmora::desk {

/// "Общие" and "Направление" for the calls of the telephony server.
std::vector<PropertyTab> CtiPropertyTabs();

} // namespace velmora::desk
