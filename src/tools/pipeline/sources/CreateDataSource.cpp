#include "tools/pipeline/sources/CreateDataSource.h"

#include "tools/pipeline/sources/VLMComDataSource.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"
#include "tools/pipeline/sources/VLMTcpDataSource.h"

namespace velmora {

std::unique_ptr<CVLMCommonDataSource> CreateDataSource(ConnectionType type, VLMProfile& profile,
                                                       const DataSourceContext& context)
{
    switch (type)
    {
    case ConnectionType::Tcp:
        return std::make_unique<VLMTcpDataSource>(context, TcpSettings::Load(profile));
    case ConnectionType::File:
        return std::make_unique<VLMFileDataSource>(context, FileSettings::Load(profile));
    case ConnectionType::Com:
        break;
    }
    return std::make_unique<VLMComDataSource>(context, ComSettings::Load(profile));
}

} // namespace velmora
