#include "vlmtable/data/GridTableDef.h"

#include "common/Files.h"
#include "common/db/DbConnection.h"

namespace velmora::grid {

std::optional<CGridTableDef> CGridTableDef::Load(DbConnection& db, const QString& name)
{
    const DbRecordset row = db.OpenRecordset("SELECT * FROM [md_table] WHERE [Name] = @Name", {{"@Name", name}});
    if (row.IsEOF())
        return std::nullopt;
    return CGridTableDef{
        .name = name,
        .displayName = row.GetString("DisplayName"),
        .dbTableName = row.GetString("DbTableName"),
        .selectQuery = row.GetString("SelectQuery"),
        .insertQuery = row.GetString("InsertQuery"),
        .updateQuery = row.GetString("UpdateQuery"),
        .deleteQuery = row.GetString("DeleteQuery"),
        .refreshQuery = row.GetString("RefreshQuery"),
        .canAppend = row.GetBool("CanAppend"),
        .canDelete = row.GetBool("CanDelete"),
        .readOnly = row.GetBool("ReadOnly"),
        .version = row.GetInt("Version"),
    };
}

QString CGridTableDef::UserFile(const QString& userDir, const QString& extension) const
{
    return AsFolder(userDir) + "settings/" + name + (version > 0 ? QString::number(version) : "") + '.' + extension;
}

} // namespace velmora::grid
