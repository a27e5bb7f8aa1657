#include "tools/exchange/data/NameIdMap.h"

#include "common/db/DbConnection.h"

namespace velmora {
namespace {

QString Normalized(QStringView key)
{
    return key.trimmed().toString().toLower();
}

using enum ImportMap;

struct MapQuery
{
    ImportMap map;
    const char* sql;
};

// Each gives [Id] and [Name], the key that the importers compose. The views spell out the composed keys.
constexpr std::array<MapQuery, ImportMapCount> Queries{{
    {Phonebook, "SELECT [Id], [Name] FROM [phonebook_map_vw]"},
    {PhonebookPhone, "SELECT [Id], [Name] FROM [phonebook_phone_map_vw]"},
    {PhonebookCategory, "SELECT [Id], [Name] FROM [phonebook_category]"},
    {PhonebookList, "SELECT [Id], [Name] FROM [phonebook_list]"},
    {Company, "SELECT [Id], [Name] FROM [company]"},
    {PhoneType, "SELECT [Id], [Name] FROM [phone_type]"},
    {PhonebookListRel, "SELECT [Id], [Name] FROM [phonebook_list_rel_map_vw]"},
    {Enterprise, "SELECT [Id], [Name] FROM [enterprise]"},
    {Department, "SELECT [Id], [Name] FROM [department_map_vw]"},
    {Abonent, "SELECT [Id], [Name] FROM [abonent_map_vw]"},
    {Ext, "SELECT [Id], [Name] FROM [ext_map_vw]"},
    {AcctCode, "SELECT [Id], [Name] FROM [acct_code_map_vw]"},
    {MobileNo, "SELECT [Id], [Name] FROM [mobile_no_map_vw]"},
    {TelCode, "SELECT [Id], [Name] FROM [tel_code_map_vw]"},
    {Operator, "SELECT [Id], [Name] FROM [operator_map_vw]"},
    {Zone, "SELECT [Id], [Name] FROM [zone_map_vw]"},
    {ZoneCode, "SELECT [Id], [Name] FROM [zone_code_map_vw]"},
    {ZoneTariff, "SELECT [Id], [Name] FROM [zone_tariff_map_vw]"},
    {ZoneCodeTariff, "SELECT [Id], [Name] FROM [zone_code_tariff_map_vw]"},
    {Profile, "SELECT [Id], [Name] FROM [profile]"},
    {Currency, "SELECT [Id], [Name] FROM [currency]"},
    {CurrencyRate, "SELECT [Id], [Name] FROM [currency_rate_map_vw]"},
    {Holiday, "SELECT [Id], [Name] FROM [holiday_map_vw]"},
    {ProfileData, "SELECT [Id], [Name] FROM [profile_data_map_vw]"},
    {Vat, "SELECT [Id], [Name] FROM [vat_map_vw]"},
    {Device, "SELECT [Id], [Name] FROM [device]"},
    {TrunkGroup, "SELECT [Id], [Name] FROM [trunk_group_map_vw]"},
    {Trunk, "SELECT [Id], [Name] FROM [trunk_map_vw]"},
    {Tenant, "SELECT [Id], [Name] FROM [tenant]"},
    {TenantCode, "SELECT [Id], [Code] AS [Name] FROM [tenant]"},
    {ReplaceMap, "SELECT [Id], [Code] AS [Name] FROM [replace_map]"},
    {User, "SELECT [Id], [Name] FROM [user_map_vw]"},
    {Operation, "SELECT [Id], [GUID] AS [Name] FROM [operation]"},
}};

constexpr std::array<ImportMap, ImportMapCount> All = [] {
    std::array<ImportMap, ImportMapCount> maps{};
    for (std::size_t index = 0; index < ImportMapCount; ++index)
        maps[index] = Queries[index].map;
    return maps;
}();

constexpr ImportMap Workbook[] = {Phonebook, PhonebookPhone, PhonebookCategory, PhonebookList, Company,
                                  Device,    Enterprise,     Department,        Abonent,       Ext,
                                  AcctCode,  MobileNo,       TelCode,           Operator,      Zone,
                                  ZoneCode,  ZoneTariff,     ZoneCodeTariff,    Profile,       Currency};

} // namespace

void NameIdMap::Load(DbConnection& db, const QString& sql)
{
    for (const DbRecordset& row : db.OpenRecordset(sql, {}, DbFetch::Stream))
        m_ids.insert(Normalized(row.GetString("Name")), row.GetInt("Id"));
}

int NameIdMap::Find(QStringView key) const
{
    return m_ids.value(Normalized(key));
}

void NameIdMap::Add(QStringView key, int id)
{
    m_ids.insert(Normalized(key), id);
}

std::span<const ImportMap> AllImportMaps()
{
    return All;
}

std::span<const ImportMap> WorkbookImportMaps()
{
    return Workbook;
}

void ImportMaps::Load(DbConnection& db, std::span<const ImportMap> maps)
{
    for (NameIdMap& map : m_maps)
        map.Clear();
    for (const ImportMap map : maps)
    {
        const MapQuery& query = Queries[static_cast<std::size_t>(map)];
        Q_ASSERT(query.map == map);
        (*this)[map].Load(db, query.sql);
    }
}

} // namespace velmora
