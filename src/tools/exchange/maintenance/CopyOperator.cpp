#include "tools/exchange/maintenance/CopyOperator.h"

#include "common/Exception.h"
#include "common/db/DbCommand.h"
#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"

#include <vector>

namespace velmora {
namespace {

/// The ids of a row and of its copy.
struct Copy
{
    qint64 source;
    qint64 target;
};

/// Gives the owner's copy the rows that the owner has in the table. Every value stays as it is, NULL too.
std::vector<Copy> CopyRows(DbConnection& db, const QString& table, const QString& ownerColumn, Copy owner)
{
    const QString select = QString("SELECT * FROM [%1] WHERE [%2] = @Owner ORDER BY [Id]").arg(table, ownerColumn);
    DbCommand insert(db, "p_ins_" + table);
    std::vector<Copy> copies;
    for (const DbRecordset& row : db.OpenRecordset(select, {{"@Owner", owner.source}}))
    {
        for (int field = 0; field < row.GetFieldCount(); ++field)
        {
            const std::string param = '@' + row.GetFieldName(field).toStdString();
            if (insert.HasParam(param))
                insert.SetParam(param, row.GetValue(field));
        }
        insert.SetParam('@' + ownerColumn.toStdString(), owner.target);
        copies.push_back({row.GetInt64("Id"), insert.Execute()});
    }
    return copies;
}

Copy CopyOperatorRow(DbConnection& db, int operatorId, const QString& newName)
{
    const DbRecordset row = db.OpenRecordset("SELECT * FROM [operator] WHERE [Id] = @Id", {{"@Id", operatorId}});
    if (row.IsEOF())
        throw VLMCommonException("Не найден оператор.");
    return {operatorId, db.Run("p_ins_operator", {{"@Name", newName},
                                                  {"@Country_code", row.GetValue("Country_code")},
                                                  {"@IsActive", row.GetValue("IsActive")},
                                                  {"@Default", false}})};
}

} // namespace

void CopyOperator(DbConnection& db, int operatorId, const QString& newName,
                  const std::function<void(int number, int count)>& onZone)
{
    DbTransaction transaction(db);
    const Copy carrier = CopyOperatorRow(db, operatorId, newName);
    CopyRows(db, "holiday", "OperatorId", carrier);
    CopyRows(db, "vat", "OperatorId", carrier);

    const std::vector<Copy> zones = CopyRows(db, "zone", "OperatorId", carrier);
    for (int number = 0; const Copy zone : zones)
    {
        onZone(++number, static_cast<int>(zones.size()));
        CopyRows(db, "zone_tariff", "ZoneId", zone);
        for (const Copy code : CopyRows(db, "zone_code", "ZoneId", zone))
            CopyRows(db, "zone_code_tariff", "ZoneCodeId", code);
    }
    transaction.Commit();
}

} // namespace velmora
