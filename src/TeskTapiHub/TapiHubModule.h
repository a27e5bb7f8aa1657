#pragma once

#include "TeskTapiHub/HubEnvironment.h"

#include <memory>

namespace velmora::hub {

/// The telephony server. It serves on the event loop from its construction to its destruction.
class CTapiHubModule
{
public:
    /// A failure is logged and thrown. The exchange need not be reachable yet, but the database must.
    CTapiHubModule();
    ~CTapiHubModule();
    Q_DISABLE_COPY_MOVE(CTapiHubModule)

private:
    struct Server;

    HubEnvironment m_environment;
    std::unique_ptr<Server> m_server;
};

} // namespace velmora::hub
