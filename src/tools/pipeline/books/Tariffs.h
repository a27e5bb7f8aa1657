#pragma once

#include "tools/pipeline/books/DatedRecords.h"
#include "tools/pipeline/books/PrefixMap.h"
#include "tools/pipeline/core/CallCodes.h"

#include <optional>

// The books that say what a minute to a destination costs.
namespace velmora {

class DbConnection;

/// The beginning of the numbers that an operator counts to one of its zones.
struct VLMZoneCode
{
    int id = 0;
    int zoneId = 0;
};

class VLMZoneCodes
{
public:
    /// The code of all local calls.
    static constexpr QStringView Local = u"***";
    /// The code of those calls within the area whose telephone code has none of its own.
    static constexpr QStringView Area = u"###";

    explicit VLMZoneCodes(DbConnection& db);

    /// The operator's longest code that begins the number.
    const VLMZoneCode* FindZoneCode(QStringView number, int operatorId) const;
    const VLMZoneCode* FindZoneCodeExact(QStringView code, int operatorId) const;

private:
    std::map<int, PrefixMap<VLMZoneCode>> m_byOperator;
};

/// The prices of a zone or of one zone code: per minute, in the tariff's currency, without VAT.
struct VLMTariff
{
    int id = 0;
    /// 0 for none.
    int currencyId = 0;
    int profileId = 0;
    std::optional<double> tariff;
    std::optional<double> softTariff;
    std::optional<double> nightTariff;
    std::optional<double> saturdayTariff;
    std::optional<double> sundayTariff;
    std::optional<double> holidayTariff;

    /// The period's own price, else `tariff`.
    std::optional<double> PriceIn(ChargePeriod period) const;
};

class VLMCodeTariffs
{
public:
    explicit VLMCodeTariffs(DbConnection& db);

    const VLMTariff* FindCodeTariff(int zoneCodeId, DateTime date) const
    {
        return m_tariffs.FindFloor(zoneCodeId, date);
    }

private:
    DatedRecords<VLMTariff> m_tariffs;
};

class VLMZoneTariffs
{
public:
    explicit VLMZoneTariffs(DbConnection& db);

    const VLMTariff* FindZoneTariff(int zoneId, DateTime date) const { return m_tariffs.FindFloor(zoneId, date); }

private:
    DatedRecords<VLMTariff> m_tariffs;
};

} // namespace velmora
