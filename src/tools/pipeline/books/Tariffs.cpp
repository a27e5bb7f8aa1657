#include "tools/pipeline/books/Tariffs.h"

#include "tools/pipeline/books/BookRows.h"

namespace velmora {
namespace {

VLMTariff ReadTariff(const DbRecordset& row)
{
    return {.id = row.GetInt("Id"),
            .currencyId = row.GetIntOrZero("CurrencyId"),
            .profileId = row.GetInt("ProfileId"),
            .tariff = ReadAmount(row, "Tariff"),
            .softTariff = ReadAmount(row, "SoftTariff"),
            .nightTariff = ReadAmount(row, "NightTariff"),
            .saturdayTariff = ReadAmount(row, "SaturdayTariff"),
            .sundayTariff = ReadAmount(row, "SundayTariff"),
            .holidayTariff = ReadAmount(row, "HolidayTariff")};
}

} // namespace

VLMZoneCodes::VLMZoneCodes(DbConnection& db)
{
    for (const DbRecordset& row : db.OpenRecordset("SELECT * FROM [collection_zone_code_vw] ORDER BY [Id]"))
        m_byOperator[row.GetInt("OperatorId")].AddRecord(row.GetString("Full_code"),
                                                         {row.GetInt("Id"), row.GetInt("ZoneId")});
}

const VLMZoneCode* VLMZoneCodes::FindZoneCode(QStringView number, int operatorId) const
{
    const auto codes = m_byOperator.find(operatorId);
    return codes == m_byOperator.end() ? nullptr : codes->second.FindLongest(number).record;
}

const VLMZoneCode* VLMZoneCodes::FindZoneCodeExact(QStringView code, int operatorId) const
{
    const auto codes = m_byOperator.find(operatorId);
    return codes == m_byOperator.end() ? nullptr : codes->second.FindExact(code);
}

std::optional<double> VLMTariff::PriceIn(ChargePeriod period) const
{
    const auto orBase = [this](std::optional<double> variant) { return variant ? variant : tariff; };
    switch (period)
    {
    case ChargePeriod::Soft:
        return orBase(softTariff);
    case ChargePeriod::Night:
        return orBase(nightTariff);
    case ChargePeriod::Holiday:
        return orBase(holidayTariff);
    case ChargePeriod::Sunday:
        return orBase(sundayTariff);
    case ChargePeriod::Saturday:
        return orBase(saturdayTariff);
    default:
        return tariff;
    }
}

VLMCodeTariffs::VLMCodeTariffs(DbConnection& db)
    : m_tariffs(LoadDatedRecords(db, "collection_code_tariff_vw", "ZoneCodeId", ReadTariff))
{}

VLMZoneTariffs::VLMZoneTariffs(DbConnection& db)
    : m_tariffs(LoadDatedRecords(db, "collection_zone_tariff_vw", "ZoneId", ReadTariff))
{}

} // namespace velmora
