#pragma once

#include "tools/base/DialSettings.h"
#include "tools/pipeline/core/CallCodes.h"

namespace velmora {
class VLMNumberProcessor;
}

namespace velmora::hub {

/// The other party's number, taken apart. An internal number has only its `dialNumber`.
struct PartyNumber
{
    QString dialNumber;
    /// The digits with their country code.
    QString isdn;
    /// Without the telephone code.
    QString phoneNumber;
    QString countryCode;
    QString cityCode;
    QString regionCode;
    int telCodeId = 0;
    CallCategory category = CallCategory::CodeNotFound;
};

/// What can be told of a number without the database.
class NumberAnalysis
{
public:
    /// The processor must outlive this.
    NumberAnalysis(DialSettings settings, const VLMNumberProcessor& processor);

    bool IsInternal(const QString& number) const;
    PartyNumber Analyse(const QString& number) const;

private:
    CallCategory CategoryOf(const PartyNumber& number, bool isMobile) const;

    DialSettings m_settings;
    const VLMNumberProcessor& m_processor;
};

QString DigitsOf(QStringView text);

} // namespace velmora::hub
