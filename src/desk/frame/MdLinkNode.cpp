#include "desk/frame/MdLinkNode.h"

#include "common/Exception.h"
#include "common/db/DbConnection.h"

#include <QStringList>

namespace velmora::desk {

namespace {

std::vector<MdLinkNode> LoadLinksBelow(DbConnection& db, QStringList path, const QString& table)
{
    const bool isCycle = path.contains(table);
    path.append(table);
    if (isCycle)
        throw VLMCommonException(QString("Связи таблиц в md_link замкнуты в кольцо: %1.").arg(path.join(" → ")));

    std::vector<MdLinkNode> links;
    for (const DbRecordset& row : db.OpenRecordset(
             "SELECT * FROM [md_link] WHERE [MasterTable] = @Table ORDER BY [Position]", {{"@Table", table}}))
    {
        links.push_back({.masterTable = table,
                         .detailTable = row.GetString("DetailTable"),
                         .masterDescription = row.GetString("MasterDescription"),
                         .masterNameField = row.GetString("MasterNameField"),
                         .detailDisplayName = row.GetString("DetailDisplayName"),
                         .checkQuery = row.GetString("CheckQuery"),
                         .deleteRecordQuery = row.GetString("DeleteRecordQuery"),
                         .deleteAllQuery = row.GetString("DeleteAllQuery"),
                         .clearLinkQuery = row.GetString("ClearLinkQuery"),
                         .isStrongLink = row.GetBool("IsStrongLink"),
                         .dontAskUser = row.GetBool("DontAskUser"),
                         .children = LoadLinksBelow(db, path, row.GetString("DetailTable"))});
    }
    return links;
}

} // namespace

std::vector<MdLinkNode> LoadLinks(DbConnection& db, const QString& table)
{
    return LoadLinksBelow(db, {}, table);
}

} // namespace velmora::desk
