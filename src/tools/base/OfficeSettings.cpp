#include "tools/base/OfficeSettings.h"

#include "common/db/DbTransaction.h"

#include <algorithm>

namespace velmora {

namespace {

struct KnownCountry
{
    const char* code;
    const char* currency;
    const char* carrier;
};

constexpr KnownCountry KnownCountries[] = {{"7", "RUR", "Ростелеком"}, {"380", "UAH", "Укртелеком"}};

} // namespace

OfficeSettings OfficeSettings::Load(DbConnection& db)
{
    const DbRecordset row = db.OpenRecordset("SELECT * FROM [settings]");
    if (row.IsEOF())
        return {};

    return {.countryCode = row.GetString("DefaultCountryCode"),
            .cityCode = row.GetString("DefaultCityCode"),
            .areaCode = row.GetString("DefaultAreaCode"),
            .regionCode = row.GetString("DefaultRegionCode"),
            .internationalPrefix = row.GetString("InternationalPrefix"),
            .longDistancePrefix = row.GetString("LongDistancePrefix"),
            .regionalPrefix = row.GetString("RegionalPrefix"),
            .company = {.name = row.GetString("CompanyName"),
                        .phone = row.GetString("CompanyPhone"),
                        .fax = row.GetString("CompanyFax"),
                        .address = row.GetString("CompanyAddress"),
                        .email = row.GetString("CompanyEmail"),
                        .url = row.GetString("CompanyURL")}};
}

void OfficeSettings::Save(DbConnection& db) const
{
    DbTransaction transaction(db);
    if (Load(db).countryCode != countryCode)
        CountryDefaults::Find(db, countryCode).Apply(db);
    db.Run("p_save_settings", {{"@DefaultCountryCode", countryCode},
                               {"@DefaultCityCode", cityCode},
                               {"@DefaultAreaCode", areaCode},
                               {"@DefaultRegionCode", regionCode},
                               {"@InternationalPrefix", internationalPrefix},
                               {"@LongDistancePrefix", longDistancePrefix},
                               {"@RegionalPrefix", regionalPrefix},
                               {"@CompanyName", company.name},
                               {"@CompanyPhone", company.phone},
                               {"@CompanyFax", company.fax},
                               {"@CompanyAddress", company.address},
                               {"@CompanyEmail", company.email},
                               {"@CompanyURL", company.url}});
    transaction.Commit();
}

CountryDefaults CountryDefaults::Find(DbConnection& db, const QString& countryCode)
{
    const auto* country = std::ranges::find(KnownCountries, countryCode, &KnownCountry::code);
    if (country == std::end(KnownCountries))
        return {};

    const auto findId = [&](const char* sql, const char* key) {
        return static_cast<int>(db.ScalarInt(sql, {{"@Key", key}}));
    };
    return {.currencyId = findId("SELECT [Id] FROM [currency] WHERE [Code] = @Key", country->currency),
            .operatorId = findId("SELECT [Id] FROM [operator] WHERE [Name] = @Key", country->carrier)};
}

void CountryDefaults::Apply(DbConnection& db) const
{
    db.Run("p_set_defaults", {{"@CurrencyId", currencyId}, {"@OperatorId", operatorId}});
}

} // namespace velmora
