#pragma once

#include "tools/pipeline/books/PrefixMap.h"

namespace velmora {

class DbConnection;

/// A telephone code: a country, a city or mobile network in it, or a district of that.
struct VLMCode
{
    int id = 0;
    bool isMobile = false;
    QString countryCode;
    QString cityCode;
    QString regionCode;

    QString FullCode() const { return countryCode + cityCode + regionCode; }
    /// The region of a mobile code belongs to the subscriber's number.
    qsizetype CodeLength() const { return countryCode.size() + cityCode.size() + (isMobile ? 0 : regionCode.size()); }
};

struct FoundCode
{
    /// Null when no code begins the number.
    const VLMCode* code = nullptr;
    /// The number without its code.
    QString remainder;
};

class VLMCodes
{
public:
    explicit VLMCodes(DbConnection& db);

    /// The longest code that begins a full number.
    FoundCode FindCode(const QString& number) const;

private:
    PrefixMap<VLMCode> m_codes;
};

} // namespace velmora
