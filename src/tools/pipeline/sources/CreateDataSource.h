#pragma once

#include "tools/pipeline/sources/VLMCommonDataSource.h"

namespace velmora {

class VLMProfile;

/// The source of that kind, with its settings from a connection's profile.
std::unique_ptr<CVLMCommonDataSource> CreateDataSource(ConnectionType type, VLMProfile& profile,
                                                       const DataSourceContext& context);

} // namespace velmora
