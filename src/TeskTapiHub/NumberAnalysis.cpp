#include "TeskTapiHub/NumberAnalysis.h"

#include "common/Text.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"

namespace velmora::hub {

NumberAnalysis::NumberAnalysis(DialSettings settings, const VLMNumberProcessor& processor)
    : m_settings(std::move(settings))
    , m_processor(processor)
{}

bool NumberAnalysis::IsInternal(const QString& number) const
{
    const QString& mask = m_settings.internalNumberMask;
    return number.size() == mask.size() && WildcardMatch(number, mask);
}

PartyNumber NumberAnalysis::Analyse(const QString& dialNumber) const
{
    PartyNumber number{.dialNumber = dialNumber};
    const QString digits = DigitsOf(dialNumber);
    if (digits.isEmpty() || IsInternal(dialNumber))
        return number;

    const auto [isdn, isLocal] = m_processor.CheckNumber(digits);
    number.isdn = isdn;
    if (isLocal)
    {
        number.phoneNumber = digits;
        number.countryCode = m_settings.GetDefaultCountryCode();
        number.cityCode = m_settings.GetDefaultCityCode();
        number.regionCode = m_settings.GetDefaultRegionCode();
        number.category = CallCategory::Local;
    }
    else if (const auto [code, remainder] = m_processor.FindCode(isdn); code)
    {
        number.phoneNumber = remainder;
        number.countryCode = code->countryCode;
        number.cityCode = code->cityCode;
        number.regionCode = code->regionCode;
        number.telCodeId = code->id;
        number.category = CategoryOf(number, code->isMobile);
    }
    return number;
}

// Not the call server's rule: there the code's region decides a call to our city, here the office's list of regions.
CallCategory NumberAnalysis::CategoryOf(const PartyNumber& number, bool isMobile) const
{
    if (!m_settings.countryCodes.contains(number.countryCode))
        return CallCategory::International;

    const bool isOurRegion = !number.regionCode.isEmpty() && m_settings.regionCodes.contains(number.regionCode);
    if (m_settings.cityCodes.contains(number.cityCode))
        return m_settings.regionCodes.isEmpty() || isOurRegion ? CallCategory::Local : CallCategory::Area;
    if (m_settings.areaCodes.contains(number.cityCode))
        return isOurRegion ? CallCategory::Local : CallCategory::Area;
    return isMobile ? CallCategory::Mobile : CallCategory::LongDistance;
}

QString DigitsOf(QStringView text)
{
    QString digits;
    for (const QChar character : text)
    {
        if (character >= u'0' && character <= u'9')
            digits += character;
    }
    return digits;
}

} // namespace velmora::hub
