#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <span>

namespace velmora {

class DbConnection;

/// The ids of a table's rows by their natural keys as text, such as "3_20050301_101" for extension 101 of exchange 3
/// from 1 March 2005. Keys ignore case, Cyrillic included, and blanks around them.
class NameIdMap
{
public:
    /// Adds the [Id] and [Name] of every row; of equal keys the last one wins.
    void Load(DbConnection& db, const QString& sql);
    void Clear() { m_ids.clear(); }

    /// 0 when absent.
    int Find(QStringView key) const;
    bool Contains(QStringView key) const { return Find(key) != 0; }
    /// Replaces an earlier id of the key.
    void Add(QStringView key, int id);

    qsizetype Size() const { return m_ids.size(); }

private:
    QHash<QString, int> m_ids;
};

/// The maps of an import, one per book that a file names rows of.
enum class ImportMap
{
    Phonebook,
    PhonebookPhone,
    PhonebookCategory,
    PhonebookList,
    Company,
    PhoneType,
    PhonebookListRel,
    Enterprise,
    Department,
    Abonent,
    Ext,
    AcctCode,
    MobileNo,
    TelCode,
    Operator,
    Zone,
    ZoneCode,
    ZoneTariff,
    ZoneCodeTariff,
    Profile,
    Currency,
    CurrencyRate,
    Holiday,
    ProfileData,
    Vat,
    Device,
    TrunkGroup,
    Trunk,
    Tenant,
    TenantCode,
    ReplaceMap,
    User,
    Operation,
};
inline constexpr std::size_t ImportMapCount = static_cast<std::size_t>(ImportMap::Operation) + 1;

/// Every map, in the order in which a data file's run fills them.
std::span<const ImportMap> AllImportMaps();
/// Those that a workbook's run fills.
std::span<const ImportMap> WorkbookImportMaps();

class ImportMaps
{
public:
    NameIdMap& operator[](ImportMap map) { return m_maps[static_cast<std::size_t>(map)]; }

    /// Empties every map, so that no id of a rolled-back run survives, and fills those named.
    void Load(DbConnection& db, std::span<const ImportMap> maps);

private:
    std::array<NameIdMap, ImportMapCount> m_maps;
};

} // namespace velmora
