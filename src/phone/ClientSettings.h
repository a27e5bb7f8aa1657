#pragma once

#include "common/DateTime.h"
#include "common/app/AppEnvironment.h"
#include "phone/ClientOptions.h"
#include "phone/IdNameMap.h"

namespace velmora::phone {

/// The environment of TeskPhone: the operator's options, the name tables, and the server's clock.
class ClientSettings : public CAppEnvironment
{
public:
    /// Reads "teskphone.ini" and starts the log; throws as `CAppEnvironment::Init` does.
    void Init();
    /// Writes both profiles. Throws.
    void Save();

    ClientOptions& Options() { return m_options; }
    const ClientOptions& Options() const { return m_options; }
    const NameTables& Names() const { return m_names; }

    /// The server has named the operator's extension, which is then not the operator's to change.
    void AssignOwnExt(const QString& ext);
    bool IsOwnExtAssigned() const { return m_ownExtAssigned; }

    /// The times of calls are the server's, and so is "now" wherever it is compared with them.
    DateTime GetServerTime() const;
    void SetServerTimeOffset(seconds offset) { m_serverTimeOffset = offset; }

    bool IsInternalNumber(const QString& number) const;
    /// What to dial from this office for a number that is stored with its codes.
    QString BuildDialString(const QString& countryCode, const QString& cityCode, const QString& regionCode,
                            const QString& number) const;

private:
    void LoadProfileSettings() override;
    void LoadDbData() override;

    ClientOptions m_options;
    NameTables m_names;
    bool m_ownExtAssigned = false;
    seconds m_serverTimeOffset{};
};

} // namespace velmora::phone
