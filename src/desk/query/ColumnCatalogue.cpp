#include "desk/query/ColumnCatalogue.h"

#include "common/db/DbHelper.h"
#include "common/db/SqlDialect.h"
#include "common/db/SqlText.h"

#include <QStringList>

#include <algorithm>

namespace velmora::desk {

namespace {

using Column = CColumnCatalogue::Column;

struct CallTable
{
    QString name;
    /// The aliases of the grid's columns in their order, and of those that are summed up.
    QString columns;
    QString amounts;
    /// The amount that the status bar totals: the cost with VAT, where there is one.
    QString totalCost;
};

const CallTable CallTables[] = {
    {"pbx_call",
     "Id CallDate CallTime Ext Abonent Department Enterprise CountryName CityName RegionName Full_code Country_code "
     "City_code Region_code PhoneNumber Duration Ring Cost VatAmount CostWithVat PhonebookName CompanyName "
     "PhonebookCategoryName CallDirectionId CallCategoryId CallTypeId CallStatusId Trunk TrunkGroupId LinePhoneNumber "
     "OperatorId AcctCode DeviceId TenantId Note",
     "Cost VatAmount CostWithVat Duration Ring", "CostWithVat"},
    {"mobile_call",
     "Id CallDate CallTime Abonent Department Enterprise CountryName CityName RegionName Full_code Country_code "
     "City_code Region_code PhoneNumber DialNumber Duration Cost Cost2 PhonebookName CompanyName PhonebookCategoryName "
     "OperatorsDescription OperatorsDestination CallDirectionId CallCategoryId CallTypeId Note MobileNumber",
     "Cost Cost2 Duration", "Cost"},
    {"cti_call",
     "Id CallDate CallTime Ext Abonent Department Enterprise CountryName CityName RegionName Full_code Country_code "
     "City_code Region_code PhoneNumber DialNumber Ring Duration PhonebookName CompanyName PhonebookCategoryName "
     "CallCategoryId Note TTrunk TOrigin TReason",
     "Duration Ring", ""},
};

/// A call's amount in whole kopecks, as its row shows it: as the table keeps it, or else counted from the amount.
QString KopecksOf(const QString& table, const QString& amount)
{
    if (table == "pbx_call")
    {
        if (amount == "Cost")
            return "pbx_call.[CostKopecks]";
        if (amount == "VatAmount")
            return "pbx_call.[VatKopecks]";
        if (amount == "CostWithVat")
            return "(pbx_call.[CostKopecks] + pbx_call.[VatKopecks])";
    }
    return SqlDialect::Of(DbGetProviderKind()).Kopecks(QString("%1.[%2]").arg(table, amount));
}

/// Every column that is not simply the call table's column of that name.
const Column DerivedColumns[] = {
    {"abonent.[Name]", "Abonent", true},
    {"department.[Name]", "Department", true},
    {"enterprise.[Name]", "Enterprise", true},
    {"tel_code.[CountryName]", "CountryName", true},
    {"tel_code.[CityName]", "CityName", true},
    {"tel_code.[RegionName]", "RegionName", true},
    {"tel_code.[Full_code]", "Full_code", true},
    {"tel_code.[Country_code]", "Country_code", true},
    {"tel_code.[City_code]", "City_code", true},
    {"tel_code.[Region_code]", "Region_code", true},
    {"phonebook.[Name]", "PhonebookName", true},
    {"company.[Name]", "CompanyName", true},
    {"phonebook_category.[Name]", "PhonebookCategoryName", true},
    {"mobile_no.[MobileNumber]", "MobileNumber", true},
    {"trunk.[TrunkGroupId]", "TrunkGroupId"},
};

const QStringList OwnTextColumns = {"Ext",   "PhoneNumber",          "DialNumber",
                                    "Trunk", "LinePhoneNumber",      "AcctCode",
                                    "Note",  "OperatorsDescription", "OperatorsDestination"};

CallTable CallTableNamed(const QString& name)
{
    const auto found = std::ranges::find(CallTables, name, &CallTable::name);
    return found != std::end(CallTables) ? *found : CallTable{};
}

Column ColumnOf(const QString& table, const QString& alias)
{
    // Spelled for the engine of the moment, and of the table's own figures.
    if (alias == "CostWithVat")
        return {SqlMoneyOfKopecks(KopecksOf(table, alias)), alias};
    if (const auto derived = std::ranges::find(DerivedColumns, alias, &Column::alias);
        derived != std::end(DerivedColumns))
        return *derived;
    return {QString("%1.[%2]").arg(table, alias), alias, OwnTextColumns.contains(alias)};
}

QString SelectItem(const Column& column)
{
    return QString("%1 AS [%2]").arg(column.expression, column.alias);
}

} // namespace

CColumnCatalogue::CColumnCatalogue(const QString& table)
    : m_table(table)
{
    for (const QString& alias : CallTableNamed(table).columns.split(' ', Qt::SkipEmptyParts))
        AddColumn(ColumnOf(table, alias));
}

const Column* CColumnCatalogue::Find(const QString& alias) const
{
    const auto found = std::ranges::find_if(
        m_columns, [&](const Column& column) { return column.alias.compare(alias, Qt::CaseInsensitive) == 0; });
    return found != m_columns.end() ? &*found : nullptr;
}

QString CColumnCatalogue::GetSelectList() const
{
    QStringList items;
    for (const Column& column : m_columns)
        items << SelectItem(column);
    return items.join(", ");
}

QString CColumnCatalogue::GetGroupedSelectList(const Column& group) const
{
    QStringList items{SelectItem(group), "COUNT(*) AS [Count]"};
    for (const QString& amount : CallTableNamed(m_table).amounts.split(' ', Qt::SkipEmptyParts))
    {
        // Money in whole kopecks, as the calls' rows show it.
        const bool isMoney = amount != "Duration" && amount != "Ring";
        const QString figure = isMoney ? KopecksOf(m_table, amount) : Find(amount)->expression;
        QStringList aggregates;
        for (const char* aggregate : {"SUM", "AVG", "MIN", "MAX"})
        {
            const QString value = QString("%1(%2)").arg(aggregate, figure);
            aggregates << (isMoney ? SqlMoneyOfKopecks(value) : value);
        }
        items << QString("%1 AS [Sum_%5], %2 AS [Avg_%5], %3 AS [Min_%5], %4 AS [Max_%5]")
                     .arg(aggregates[0], aggregates[1], aggregates[2], aggregates[3], amount);
    }
    return items.join(", ");
}

QString CColumnCatalogue::GetTotalsSelectList() const
{
    const QString& amount = CallTableNamed(m_table).totalCost;
    return QString("COUNT(*) AS [TotalCount], %1 AS [TotalCost], SUM(%2.[Duration]) AS [TotalDuration]")
        .arg(amount.isEmpty() ? "0" : SqlMoneyOfKopecks("SUM(" + KopecksOf(m_table, amount) + ')'), m_table);
}

} // namespace velmora::desk
