#include "tools/pipeline/rating/NumberingPlan.h"

#include "common/Text.h"
#include "common/db/DbConnection.h"
#include "tools/base/DialSettings.h"
#include "tools/base/VLMProfile.h"
#include "tools/pipeline/books/VLMCodes.h"

namespace velmora {
namespace {

constexpr qsizetype ShortestOutsideNumber = 3;

/// The number without the first of the prefixes that begins it.
std::optional<QString> WithoutPrefix(const QString& number, const QStringList& prefixes)
{
    for (const QString& prefix : prefixes)
    {
        if (!prefix.isEmpty() && number.startsWith(prefix))
            return number.mid(prefix.size());
    }
    return std::nullopt;
}

} // namespace

NumberingPlan NumberingPlan::FromSettings(DbConnection& db)
{
    if (db.ScalarInt("SELECT COUNT(*) FROM [settings]") == 0)
        return {};

    const DialSettings settings = DialSettings::Load(db);
    return {.internationalPrefixes = settings.internationalPrefixes,
            .longDistancePrefixes = settings.longDistancePrefixes,
            .regionalPrefixes = settings.regionalPrefixes,
            .countryCodes = settings.countryCodes,
            .cityCodes = settings.cityCodes,
            .areaCodes = settings.areaCodes,
            .regionCodes = settings.regionCodes,
            .localPrefix = settings.GetDefaultCountryCode() + settings.GetDefaultCityCode(),
            .areaPrefix = settings.GetDefaultCountryCode() + settings.areaCodes.value(0)};
}

NumberingPlan NumberingPlan::FromBillTemplate(VLMProfile billTemplate)
{
    billTemplate.SetSection("DialRule");
    const auto read = [&billTemplate](const char* key, QStringList& prefixes) {
        if (const QString list = billTemplate.GetParam(key); !list.isEmpty())
            prefixes = SplitString(list, u",");
    };

    NumberingPlan plan;
    read("InternationalPrefix", plan.internationalPrefixes);
    read("LongDistancePrefix", plan.longDistancePrefixes);
    read("RegionalPrefix", plan.regionalPrefixes);
    return plan;
}

CheckedNumber NumberingPlan::CheckNumber(const QString& dialled) const
{
    if (dialled.size() < ShortestOutsideNumber)
        return {dialled, true};
    if (const auto rest = WithoutPrefix(dialled, internationalPrefixes))
        return {*rest, false};
    if (dialled.startsWith(u'+'))
        return {dialled.sliced(1), false};
    // Before the long-distance prefixes, which the regional ones usually begin with.
    if (const auto rest = WithoutPrefix(dialled, regionalPrefixes))
        return {areaPrefix + *rest, false};
    if (const auto rest = WithoutPrefix(dialled, longDistancePrefixes))
        return {countryCodes.value(0) + *rest, false};
    return {localPrefix + dialled, true};
}

CallCategory NumberingPlan::Classify(const VLMCode& code) const
{
    if (!countryCodes.contains(code.countryCode))
        return CallCategory::International;

    const bool isOurRegion = !code.regionCode.isEmpty() && regionCodes.contains(code.regionCode);
    if (cityCodes.contains(code.cityCode))
        return code.regionCode.isEmpty() || isOurRegion ? CallCategory::Local : CallCategory::Area;
    if (areaCodes.contains(code.cityCode))
        return isOurRegion ? CallCategory::Local : CallCategory::Area;
    return code.isMobile ? CallCategory::Mobile : CallCategory::LongDistance;
}

} // namespace velmora
