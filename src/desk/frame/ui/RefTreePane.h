#pragma once

#include "desk/frame/NavigationTree.h"

#include <QTreeWidget>

namespace velmora::desk {

class IDocumentHost;

/// A tree of reference books or reports, whose items open documents.
///
/// Fixed children are loaded once; the children of a query at every expansion.
class CRefTreePane : public QTreeWidget
{
    Q_OBJECT

public:
    CRefTreePane(IDocumentHost& host, const QString& treeName, AccessObjectType accessType);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LoadLevel(QTreeWidgetItem& parent, const TreeNodeData& node);
    void OnExpanded(QTreeWidgetItem* item);
    void CollapseNode(QTreeWidgetItem* item);
    void OnSelectionChanged();
    void ShowDocument(const TreeNodeData& node, const QString& caption);

    IDocumentHost& m_host;
    NavigationTree m_tree;
    QPersistentModelIndex m_selected;
};

} // namespace velmora::desk
