#include "phone/CustomField.h"

#include "common/db/DbConnection.h"

namespace velmora::phone {

std::vector<CustomField> LoadCustomFields(DbConnection& db, const QString& baseTable)
{
    std::vector<CustomField> fields;
    for (const DbRecordset& row : db.OpenRecordset(
             "SELECT * FROM [custom_field] WHERE [BaseTable] = @BaseTable ORDER BY [Id]", {{"@BaseTable", baseTable}}))
    {
        fields.push_back({row.GetString("FullName"), row.GetString("DisplayAsName"), row.GetString("FieldCaption"),
                          row.GetString("FieldType")});
    }
    return fields;
}

} // namespace velmora::phone
