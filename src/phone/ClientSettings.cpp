#include "phone/ClientSettings.h"

#include "common/Clock.h"
#include "common/Text.h"
#include "common/db/DbHelper.h"

namespace velmora::phone {

void ClientSettings::Init()
{
    CAppEnvironment::Init({.profileName = "teskphone.ini", .logName = "operator", .perUser = true});
}

void ClientSettings::Save()
{
    m_options.Write(Profile());
    Profile().Save();
    // The connection profile is the installation's, and an operator may well have no right to write it.
    if (DbProfile().IsModified())
        DbProfile().Save();
}

void ClientSettings::AssignOwnExt(const QString& ext)
{
    m_options.ownExt = ext;
    m_ownExtAssigned = true;
}

DateTime ClientSettings::GetServerTime() const
{
    return Clock::Now() + m_serverTimeOffset;
}

bool ClientSettings::IsInternalNumber(const QString& number) const
{
    const QString& mask = Dialing().internalNumberMask;
    return number.size() == mask.size() && (mask.isEmpty() || WildcardMatch(number, mask));
}

QString ClientSettings::BuildDialString(const QString& countryCode, const QString& cityCode, const QString& regionCode,
                                        const QString& number) const
{
    const DialSettings& office = Dialing();
    const auto isOurs = [](const QString& code, const QStringList& defaults) {
        return code.isEmpty() || defaults.contains(code);
    };

    if (!isOurs(countryCode, office.countryCodes))
        return office.internationalDialPrefix + '-' + countryCode + cityCode + regionCode + '-' + number;
    if (!isOurs(cityCode, office.cityCodes) || !isOurs(regionCode, office.regionCodes))
        return office.longDistanceDialPrefix + '-' + cityCode + regionCode + '-' + number;
    return number;
}

void ClientSettings::LoadProfileSettings()
{
    m_options = ClientOptions::Read(Profile());
}

void ClientSettings::LoadDbData()
{
    m_names = NameTables::Load(DbGetConnection());
}

} // namespace velmora::phone
