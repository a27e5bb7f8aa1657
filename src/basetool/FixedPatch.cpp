#include "basetool/FixedPatch.h"

#include "basetool/UpdateSteps.h"
#include "common/db/DbConnection.h"
#include "common/db/SqlDialect.h"
#include "common/db/SqlText.h"

namespace velmora::basetool {
namespace {

using Cells = std::vector<std::pair<const char*, DbValue>>;

/// Inserts the row of `key` and `rest` unless the table has one with that key.
void AddMissingRow(DbConnection& db, const char* table, const Cells& key, const Cells& rest)
{
    QStringList columns, values, conditions;
    for (const Cells* cells : {&key, &rest})
    {
        for (const auto& [column, value] : *cells)
        {
            columns << SqlName(column);
            values << SqlLiteral(value);
            if (cells == &key)
                conditions << columns.back() + " = " + values.back();
        }
    }
    ExecuteStatement(db, QString("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4)")
                             .arg(SqlName(table), columns.join(", "), values.join(", "), conditions.join(" AND ")));
}

bool HasColumn(DbConnection& db, const char* table, const char* column)
{
    return db.OpenRecordset(QString("SELECT * FROM %1 LIMIT 0").arg(SqlName(table))).HasField(column);
}

/// False when the table has the column already.
bool AddMissingColumn(DbConnection& db, const char* table, const char* column, QStringView type,
                      const char* constraints = "")
{
    if (HasColumn(db, table, column))
        return false;
    ExecuteStatement(db, QString("ALTER TABLE %1 ADD COLUMN %2 %3 %4")
                             .arg(SqlName(table), SqlName(column), db.Dialect().ColumnType(type), constraints));
    return true;
}

void AddColumns(DbConnection& db)
{
    const auto addDeviceField = [&db](const char* name, const char* heading, const char* control) {
        AddMissingRow(db, "md_field", {{"TableName", "device_master"}, {"Name", name}},
                      {{"DisplayName", heading}, {"Control", control}, {"DefaultValue", "0"}, {"Align", "center"}});
    };
    AddMissingColumn(db, "settings", "DefaultRegionCode", u"TEXT");
    if (AddMissingColumn(db, "device", "CheckUniqueCDR", u"FLAG", "NOT NULL DEFAULT 0"))
        addDeviceField("CheckUniqueCDR", "Проверять уникальность звонка", "CTRL_CHECKBOX3D");
    if (AddMissingColumn(db, "device", "NoDataTimeout", u"INTEGER"))
        addDeviceField("NoDataTimeout", "Переподключение", "");
}

void AddReports(DbConnection& db)
{
    // "%1" is the call table.
    const QString time = "%1.ID AS ID, %1.CallDate AS CallDate, %1.CallTime AS CallTime, ";
    const QString destination =
        "tel_code.Country_code AS Country_code, tel_code.City_code AS City_code, tel_code.Region_code as Region_code, "
        "tel_code.CountryName AS CountryName, tel_code.CityName AS CityName, tel_code.RegionName AS RegionName, "
        "%1.DialNumber AS DialNumber, abonent.Name as AbonentName, ";
    const auto byCompany = [&](const QString& totalCost) -> QString {
        return time + "%1.Duration AS Duration, " + totalCost + " AS TotalCost, " + destination +
               "company.Name as CompanyName, phonebook.Name as PhonebookName";
    };
    const QString detail = time + "%1.Ring AS Ring, " + destination +
                           "%1.CallCategoryId, %1.CallDirectionId, phonebook.Name as PhonebookName, "
                           "company.Name as CompanyName, %1.Ext as Ext, call_category.Name as CallCategoryName";

    const struct
    {
        const char* systemName;
        const char* name;
        const char* file;
        int groupTree;
        const char* groupName;
        int appId;
        const char* table;
        QString fields;
    } reports[] = {
        {"PBX_COMPANY_BY_ABONENT", "Звонки по компаниям", "PhonebookCompanyByAbonent.rpt", -1, "По абонентам", 1,
         "pbx_call", byCompany("(%1.Cost + %1.VatAmount)")},
        {"MOB_COMPANY_BY_ABONENT", "Звонки по компаниям", "PhonebookCompanyByAbonent.rpt", -1, "По абонентам", 2,
         "mobile_call", byCompany("%1.Cost")},
        {"PBX_DETAIL2", "Детальный отчет 2", "Detail2.rpt", 0, "Другие", 1, "pbx_call", detail},
    };
    for (const auto& report : reports)
    {
        AddMissingRow(db, "report", {{"SystemName", report.systemName}},
                      {{"Name", report.name},
                       {"File", report.file},
                       {"GroupTree", report.groupTree},
                       {"GroupName", report.groupName},
                       {"AppId", report.appId},
                       {"Fields", report.fields.arg(report.table)},
                       {"WhereClause", ""},
                       {"GroupBy", ""},
                       {"OrderBy", QString("%1.CallDate, %1.CallTime").arg(report.table)}});
    }
}

void AddLinks(DbConnection& db)
{
    const struct
    {
        QString master;
        QString detail;
        QString column;
        const char* masterDescription;
        const char* detailDisplayName;
        DbValue deleteRecordQuery;
        int position;
    } links[] = {
        {"trunk_group", "trunk", "TrunkGroupId", "Транк группы", "Транки", "p_del_trunk", 32},
        {"device", "ext", "DeviceId", "устройства", "Внутренние номера", std::nullopt, 33},
        {"device", "acct_code", "DeviceId", "устройства", "Расчетные коды", std::nullopt, 34},
    };
    for (const auto& link : links)
    {
        const QString deleteAll = QString("p_del_%1_by_%2").arg(link.detail, link.master);
        AddMissingRow(db, "md_link", {{"MasterTable", link.master}, {"DetailTable", link.detail}},
                      {{"MasterNameField", "Name"},
                       {"MasterDescription", link.masterDescription},
                       {"DetailDisplayName", link.detailDisplayName},
                       {"CheckQuery", QString("select [Id] from [%1] where [%2] = %d").arg(link.detail, link.column)},
                       {"IsStrongLink", true},
                       {"DontAskUser", false},
                       {"DeleteRecordQuery", link.deleteRecordQuery},
                       {"DeleteAllQuery", deleteAll},
                       {"Position", link.position}});
        AddMissingRow(db, "sys_proc", {{"Name", deleteAll}},
                      {{"ProcText", QString("DELETE FROM [%1] WHERE [%2] = @MasterId").arg(link.detail, link.column)}});
    }
}

} // namespace

void ApplyFixedPatch(DbConnection& db)
{
    AddColumns(db);
    AddReports(db);
    AddLinks(db);
}

} // namespace velmora::basetool
