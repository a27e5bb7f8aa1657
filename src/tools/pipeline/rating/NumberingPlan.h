#pragma once

#include "tools/pipeline/core/CallCodes.h"

#include <QStringList>

namespace velmora {

class DbConnection;
class VLMProfile;
struct VLMCode;

struct CheckedNumber
{
    /// With its country code, unless it is too short to be an outside number.
    QString isdn;
    /// Dialled without any prefix.
    bool isLocal = true;
};

/// Where the office is and how it dials. The defaults serve the bills of mobile operators, and a database without
/// settings.
struct NumberingPlan
{
    QStringList internationalPrefixes{"810", "00"};
    QStringList longDistancePrefixes{"8", "0"};
    QStringList regionalPrefixes{"82", "02"};

    QStringList countryCodes{"380"};
    QStringList cityCodes{"44"};
    QStringList areaCodes{"45"};
    QStringList regionCodes;

    /// What a local number lacks, and what a number after a regional prefix does.
    QString localPrefix = "38045";
    QString areaPrefix;

    static NumberingPlan FromSettings(DbConnection& db);
    /// The defaults with the prefixes of the section "DialRule".
    static NumberingPlan FromBillTemplate(VLMProfile billTemplate);

    CheckedNumber CheckNumber(const QString& dialled) const;
    /// The category of a call to this code that was dialled with a prefix.
    CallCategory Classify(const VLMCode& code) const;
};

} // namespace velmora
