#include "desk/setup/InitialSetup.h"

#include "common/db/DbTransaction.h"

namespace velmora::desk {

namespace {

constexpr double FallbackUsdRate = 5.05;
constexpr double FallbackVat = 20;
constexpr int FallbackCurrencyId = 1;

double FirstNumber(const DbRecordset& rows, double fallback)
{
    return rows.IsEOF() || rows.IsNull(0) ? fallback : rows.GetDouble(0);
}

InitialSetup::Device LoadDevice(DbConnection& db)
{
    const DbRecordset row = db.OpenRecordset("SELECT * FROM [device] WHERE [Id] = 1");
    if (row.IsEOF())
        return {};
    return {row.GetString("Name"), row.GetString("DeviceVendorName"), row.GetString("DeviceModelName"),
            row.GetString("DeviceVersion"), row.GetString("DateFormat")};
}

} // namespace

bool IsInitialSetupDue(DbConnection& db)
{
    const DbRecordset row = db.OpenRecordset("SELECT [InitialSetupIsDone] FROM [settings]");
    return !row.IsEOF() && !row.GetBool(0);
}

double LoadVat(DbConnection& db, int operatorId)
{
    return FirstNumber(db.OpenRecordset("SELECT [Vat] FROM [vat] WHERE [OperatorId] = @Id ORDER BY [Id] DESC LIMIT 1",
                                        {{"@Id", operatorId}}),
                       FallbackVat);
}

InitialSetup InitialSetup::Load(DbConnection& db)
{
    const auto currencyId = db.ScalarInt("SELECT [Id] FROM [currency] WHERE [Default] <> 0", {}, FallbackCurrencyId);
    const auto operatorId = db.ScalarInt("SELECT [Id] FROM [operator] WHERE [Default] <> 0");
    return {.office = OfficeSettings::Load(db),
            .defaults = {.currencyId = static_cast<int>(currencyId), .operatorId = static_cast<int>(operatorId)},
            .usdRate =
                FirstNumber(db.OpenRecordset("SELECT [Rate] FROM [currency_rate] WHERE [Id] = 1"), FallbackUsdRate),
            .device = LoadDevice(db)};
}

void InitialSetup::ApplyDefaultsByCountry(DbConnection& db)
{
    const CountryDefaults found = CountryDefaults::Find(db, office.countryCode);
    if (found.currencyId != 0)
        defaults.currencyId = found.currencyId;
    if (found.operatorId != 0)
        defaults.operatorId = found.operatorId;
}

void InitialSetup::ApplySetupResults(DbConnection& db) const
{
    DbTransaction transaction(db);
    defaults.Apply(db);
    db.Run("p_finish_initial_setup", {{"@DefaultCountryCode", office.countryCode},
                                      {"@DefaultCityCode", office.cityCode},
                                      {"@DefaultAreaCode", office.areaCode},
                                      {"@DefaultRegionCode", office.regionCode},
                                      {"@UsdRate", usdRate},
                                      {"@OperatorId", defaults.operatorId},
                                      {"@Vat", vat},
                                      {"@DeviceName", device.name},
                                      {"@DeviceVendorName", device.vendor},
                                      {"@DeviceModelName", device.model},
                                      {"@DeviceVersion", device.version},
                                      {"@DateFormat", device.dateFormat}});
    transaction.Commit();
}

} // namespace velmora::desk
