#include "common/db/DbLookup.h"

#include "common/db/SqlText.h"

namespace velmora {

namespace {

QString FirstText(const DbRecordset& row)
{
    return row.IsEOF() ? QString() : row.GetString(0);
}

} // namespace

QString LookupName(DbConnection& db, const QString& table, int id)
{
    return FirstText(db.OpenRecordset("SELECT [Name] FROM " + SqlName(table) + " WHERE [Id] = @Id", {{"@Id", id}}));
}

QString NamesOf(const QString& table, const QString& condition)
{
    return QString("SELECT [Id], [Name] FROM %1 WHERE %2 ORDER BY [Name] COLLATE NOCASE")
        .arg(SqlName(table), condition);
}

QString GetConfigValue(DbConnection& db, const QString& paramName)
{
    return FirstText(db.OpenRecordset("SELECT [ParamValue] FROM [config] WHERE [ParamName] = @Name COLLATE NOCASE",
                                      {{"@Name", paramName}}));
}

} // namespace velmora
