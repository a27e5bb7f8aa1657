#pragma once

#include <QString>

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::desk {

/// A row of `md_link`: how the rows of one table refer to those of another, and how to delete or release them.
struct MdLinkNode
{
    QString masterTable;
    QString detailTable;
    QString masterDescription;
    QString masterNameField;
    QString detailDisplayName;
    /// The ids of the rows that refer to the master whose id stands in place of "%d".
    QString checkQuery;
    QString deleteRecordQuery;
    QString deleteAllQuery;
    QString clearLinkQuery;
    /// The referring rows can't stay without their master.
    bool isStrongLink = false;
    bool dontAskUser = false;
    /// The links of `detailTable`.
    std::vector<MdLinkNode> children;
};

/// The links of a table in their order, to any depth. Throws when they lead back to a table on the way.
std::vector<MdLinkNode> LoadLinks(DbConnection& db, const QString& table);

} // namespace velmora::desk
