// Zone tariffs with their codes, telephone codes, and the ranges of mobile numbers.

#include "common/Exception.h"
#include "common/db/DbCommand.h"
#include "common/db/DbRecordset.h"
#include "tools/exchange/workbook/CodeLists.h"
#include "tools/exchange/workbook/WorkbookRun.h"

namespace velmora {
namespace {

void StoreTariff(WorkbookRun& run)
{
    ExcelReader& reader = run.Reader();
    const QString operatorName = reader.GetText(u"Operator", 50), zoneName = reader.GetText(u"Zone").trimmed().left(50),
                  codes = reader.GetText(u"Codes"), currency = reader.GetText(u"Currency", 50),
                  profile = reader.GetText(u"Profile", 30);
    const DateTime dateFrom = reader.GetDate(u"DateFrom");

    const int operatorId = run.GetOrAddOperator(operatorName);
    const int zoneId = run.GetOrAddZone(operatorId, zoneName);
    const int currencyId = run.Map(ImportMap::Currency).Find(currency);
    if (!currencyId)
        throw VLMCommonException(QString("Не найдена валюта '%1'").arg(currency));
    const int profileId = run.Map(ImportMap::Profile).Find(profile);
    if (!profileId)
        throw VLMCommonException(QString("Не найден профайл '%1'").arg(profile));

    // An empty variant stays NULL: the call is then priced by `Tariff`.
    run.UpdateOrInsert(
        ImportMap::ZoneTariff, QString("%1_%2").arg(zoneId).arg(KeyDate(dateFrom)), "zone_tariff",
        [&](DbCommand& command) {
            command.SetParams({{"@ZoneId", zoneId},
                               {"@CurrencyId", currencyId},
                               {"@ProfileId", profileId},
                               {"@DateFrom", dateFrom},
                               {"@Tariff", reader.GetDouble(u"Tariff")},
                               {"@SoftTariff", reader.GetNumber(u"SoftTariff")},
                               {"@NightTariff", reader.GetNumber(u"NightTariff")},
                               {"@SaturdayTariff", reader.GetNumber(u"SaturdayTariff")},
                               {"@SundayTariff", reader.GetNumber(u"SundayTariff")},
                               {"@HolidayTariff", reader.GetNumber(u"HolidayTariff")}});
        },
        WorkbookRun::Journal::Unstamped);

    for (const QString& code : ZoneCodeList(codes))
        run.GetOrAdd(ImportMap::ZoneCode, QString("%1_%2").arg(zoneId).arg(code), [&] {
            return run.Db().Run("p_ins_zone_code", {{"@ZoneId", zoneId}, {"@Full_code", code}});
        });
}

/// A code and the names of its country, city and region.
struct TelCode
{
    QString countryCode, cityCode, regionCode, countryName, cityName, regionName;
};

void StoreTelCodes(WorkbookRun& run)
{
    ExcelReader& reader = run.Reader();
    const QString countryCode = reader.GetText(u"CountryCode"), name = reader.GetText(u"Name").trimmed();
    const bool isMobile = reader.GetBool(u"IsMobile");
    NameIdMap& known = run.Map(ImportMap::TelCode);

    for (const QString& fullCode : SplitCodeList(countryCode, reader.GetText(u"Codes")))
    {
        // Codes that exist stay as they are.
        if (known.Contains(fullCode))
            continue;

        // Each code takes its country and city from the longest known code that it begins with, and from nothing else:
        // not from the code before it in the row.
        TelCode code;
        for (qsizetype length = fullCode.size() - 1; length > 0; --length)
            if (const int parentId = known.Find(fullCode.first(length)))
            {
                // On the import's connection, which sees the codes that this run has stored.
                const DbRecordset parent = run.Db().OpenRecordset(
                    "SELECT [Country_code], [City_code], [CountryName], [CityName] FROM [tel_code] WHERE [Id] = @Id",
                    {{"@Id", parentId}});
                if (!parent.IsEOF())
                    code = {.countryCode = parent.GetString("Country_code"),
                            .cityCode = parent.GetString("City_code"),
                            .countryName = parent.GetString("CountryName"),
                            .cityName = parent.GetString("CityName")};
                break;
            }

        if (!code.cityCode.isEmpty())
        {
            code.regionCode =
                fullCode.sliced(std::min(fullCode.size(), code.countryCode.size() + code.cityCode.size()));
            code.regionName = name;
        }
        else if (code.countryCode.isEmpty())
            continue;
        else
        {
            code.cityCode = fullCode.sliced(std::min(fullCode.size(), code.countryCode.size()));
            code.cityName = name;
        }

        const QString stored = code.countryCode + code.cityCode + code.regionCode;
        const qint64 id = run.Db().Run("p_ins_tel_code", {{"@Country_code", code.countryCode},
                                                          {"@City_code", code.cityCode},
                                                          {"@Region_code", code.regionCode},
                                                          {"@Full_code", stored},
                                                          {"@CountryName", code.countryName},
                                                          {"@CityName", code.cityName},
                                                          {"@RegionName", code.regionName},
                                                          {"@IsMobile", isMobile},
                                                          {"@Note", QString()},
                                                          {"@OperationId", run.Session().OperationId()}});
        known.Add(stored, static_cast<int>(id));
    }
}

void StoreNumberRange(WorkbookRun& run)
{
    ExcelReader& reader = run.Reader();
    const QString countryName = reader.GetText(u"CountryName", 30), cityName = reader.GetText(u"CityName", 50),
                  regionName = reader.GetText(u"RegionName", 50), countryCode = reader.GetText(u"CountryCode", 10),
                  cityCode = reader.GetText(u"CityCode", 10);
    NameIdMap& known = run.Map(ImportMap::TelCode);

    for (const QString& regionCode : NumberRangeCodes(reader.GetText(u"from"), reader.GetText(u"to")))
    {
        const QString fullCode = countryCode + cityCode + regionCode;
        // Notes "1" and "2" tell the codes that this import made from those it changed.
        if (const int id = known.Find(fullCode))
            run.Db().Run("p_upd_tel_code", {{"@Id", id},
                                            {"@Country_code", countryCode},
                                            {"@City_code", cityCode},
                                            {"@Region_code", regionCode},
                                            {"@CountryName", countryName},
                                            {"@CityName", cityName},
                                            {"@RegionName", regionName},
                                            {"@IsMobile", 1},
                                            {"@Note", "2"}});
        else
            known.Add(fullCode, static_cast<int>(
                                    run.Db().Run("p_ins_tel_code", {{"@Country_code", countryCode},
                                                                    {"@City_code", cityCode},
                                                                    {"@Region_code", regionCode},
                                                                    {"@Full_code", fullCode},
                                                                    {"@CountryName", countryName},
                                                                    {"@CityName", cityName},
                                                                    {"@RegionName", regionName},
                                                                    {"@IsMobile", 1},
                                                                    {"@Note", "1"},
                                                                    {"@OperationId", run.Session().OperationId()}})));
    }
}

} // namespace

void ImportTariffSheet(WorkbookRun& run)
{
    run.ForEachRow([&] { StoreTariff(run); });
}

void ImportTelCodeSheet(WorkbookRun& run)
{
    run.ForEachRow([&] { StoreTelCodes(run); });
}

void ImportNumberRangeSheet(WorkbookRun& run)
{
    run.ForEachRow([&] { StoreNumberRange(run); });
}

} // namespace velmora
