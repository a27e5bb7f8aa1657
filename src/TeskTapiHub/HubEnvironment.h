#pragma once

#include "common/app/AppEnvironment.h"
#include "cti/Messages.h"
#include "platform/telephony/asterisk/AsteriskSettings.h"

namespace velmora::hub {

/// "tesktapi.ini"
struct ServerSettings
{
    QString host = cti::DefaultServerHost;
    int port = cti::DefaultServerPort;
    /// Write every call event to the log.
    bool log = false;
    bool saveToDb = true;
    /// Below 1, calls are kept for ever.
    days callsShelfLife{100};
    AsteriskSettings exchange;
};

ServerSettings ReadServerSettings(VLMProfile& profile);

class HubEnvironment : public CAppEnvironment
{
public:
    /// Finds the folders, reads the profiles and starts the log. Throws.
    void Init();
    /// To the database of "tesktapi.ini" when that names one, else to that of "db.ini". Throws.
    void Logon();

    const ServerSettings& Settings() const { return m_settings; }

private:
    void LoadProfileSettings() override { m_settings = ReadServerSettings(Profile()); }

    ServerSettings m_settings;
};

} // namespace velmora::hub
