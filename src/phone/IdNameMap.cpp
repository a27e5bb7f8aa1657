#include "phone/IdNameMap.h"

#include "common/db/DbConnection.h"

namespace velmora::phone {

void CIdNameMap::Load(DbConnection& db, const QString& sql)
{
    for (const DbRecordset& row : db.OpenRecordset(sql))
        m_names[row.GetInt("Id")] = row.GetString("Name").trimmed();
}

NameTables NameTables::Load(DbConnection& db)
{
    NameTables names;
    names.callReasonNames.Load(db, "SELECT [Id], [Name] FROM [tapi_call_reason] ORDER BY [Id]");
    names.callOriginNames.Load(db, "SELECT [Id], [Name] FROM [tapi_call_origin] ORDER BY [Id]");
    for (const DbRecordset& row : db.OpenRecordset("SELECT [Key], [Name] FROM [ext_abonent_map_vw] ORDER BY [Key]"))
        names.extAbonentNames[row.GetString("Key").toLower()] = row.GetString("Name").trimmed();
    return names;
}

} // namespace velmora::phone
