#include "tools/base/DialSettings.h"

#include "common/Text.h"
#include "common/db/DbConnection.h"

namespace velmora {

DialSettings DialSettings::Load(DbConnection& db)
{
    const DbRecordset row = db.OpenRecordset("SELECT * FROM [settings]");
    if (row.IsEOF())
        return {};

    // A blank entry, as in "810, ", would be the prefix of every number.
    const auto list = [&](const char* column) {
        QStringList entries = SplitString(row.GetString(column), u",");
        entries.removeAll(QString());
        return entries;
    };
    return {.countryCodes = list("DefaultCountryCode"),
            .cityCodes = list("DefaultCityCode"),
            .areaCodes = list("DefaultAreaCode"),
            .regionCodes = list("DefaultRegionCode"),
            .internationalPrefixes = list("InternationalPrefix"),
            .longDistancePrefixes = list("LongDistancePrefix"),
            .regionalPrefixes = list("RegionalPrefix"),
            .internationalDialPrefix = row.GetString("InternationalDialPrefix"),
            .longDistanceDialPrefix = row.GetString("LongDistanceDialPrefix"),
            .regionalDialPrefix = row.GetString("RegionalDialPrefix"),
            .coAccessPrefix = row.GetString("CoAccessPrefix"),
            .internalNumberMask = row.GetString("InternalNumberMask")};
}

} // namespace velmora
