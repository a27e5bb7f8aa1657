#pragma once

#include "desk/frame/OpenDocumentRequest.h"
#include "tools/base/VLMUser.h"

#include <vector>

namespace velmora::desk {

/// An item of a navigation tree: a row of `md_tree`, or a row of its parent's query in the likeness of one.
struct TreeNodeData
{
    QString name;
    int code = 0;
    int image = 0;
    bool hasChildren = false;
    /// The children are rows of `md_tree`; otherwise those of `childrenQuery`.
    bool fixedChildren = true;
    QString childrenQuery;
    bool showDocument = false;
    /// The caption of the document that the item opens.
    QString commonDocName;
    OpenDocumentRequest request;
};

/// Reads a tree of `md_tree` level by level, leaving out what the user has no right to.
class NavigationTree
{
public:
    /// The connection and the user must outlive it.
    NavigationTree(DbConnection& db, QString treeName, const VLMUser& user, AccessObjectType accessType);

    /// The children of a node; those of an empty node are the roots.
    std::vector<TreeNodeData> LoadLevel(const TreeNodeData& parent) const;

private:
    bool CheckAccess(int groupId, int objectId) const;

    DbConnection& m_db;
    QString m_treeName;
    const VLMUser& m_user;
    AccessObjectType m_accessType;
};

} // namespace velmora::desk
