#pragma once

#include <QStringList>

namespace velmora {

class DbConnection;

/// Where the office is and how it dials: the code and prefix columns of `settings`.
struct DialSettings
{
    QStringList countryCodes;
    QStringList cityCodes;
    QStringList areaCodes;
    QStringList regionCodes;

    /// What a dialled number may begin with.
    QStringList internationalPrefixes;
    QStringList longDistancePrefixes;
    QStringList regionalPrefixes;

    /// What we put before a number to dial it.
    QString internationalDialPrefix;
    QString longDistanceDialPrefix;
    QString regionalDialPrefix;
    QString coAccessPrefix;
    QString internalNumberMask;

    /// The first of each list, or the empty text.
    QString GetDefaultCountryCode() const { return countryCodes.value(0); }
    QString GetDefaultCityCode() const { return cityCodes.value(0); }
    QString GetDefaultRegionCode() const { return regionCodes.value(0); }

    /// All empty when `settings` has no row.
    static DialSettings Load(DbConnection& db);
};

} // namespace velmora
