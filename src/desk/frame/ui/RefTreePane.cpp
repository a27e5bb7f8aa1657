#include "desk/frame/ui/RefTreePane.h"

#include "common/db/DbHelper.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/DocumentHost.h"
#include "desk/frame/ui/TreeIcons.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace velmora::desk {

namespace {

class NodeItem : public QTreeWidgetItem
{
public:
    NodeItem(QTreeWidgetItem& parent, TreeNodeData data)
        : QTreeWidgetItem(&parent, {data.name})
        , node(std::move(data))
    {
        setIcon(0, TreeIcon(node.image));
        setChildIndicatorPolicy(node.hasChildren ? ShowIndicator : DontShowIndicator);
    }

    const TreeNodeData node;
};

const TreeNodeData& NodeOf(const QTreeWidgetItem* item)
{
    return static_cast<const NodeItem*>(item)->node;
}

bool ShowsDocument(const QTreeWidgetItem* item)
{
    return item && NodeOf(item).showDocument;
}

} // namespace

CRefTreePane::CRefTreePane(IDocumentHost& host, const QString& treeName, AccessObjectType accessType)
    : m_host(host)
    , m_tree(DbGetConnection(), treeName, host.Environment().User(), accessType)
{
    setObjectName(treeName);
    setHeaderHidden(true);
    connect(this, &QTreeWidget::itemExpanded, this, &CRefTreePane::OnExpanded);
    connect(this, &QTreeWidget::itemCollapsed, this, &CRefTreePane::CollapseNode);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CRefTreePane::OnSelectionChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](const QTreeWidgetItem* item) {
        if (ShowsDocument(item) && item->isSelected())
            ShowDocument(NodeOf(item), NodeOf(item).commonDocName);
    });

    LoadLevel(*invisibleRootItem(), {});
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(NodeOf(topLevelItem(i)).hasChildren);
}

void CRefTreePane::mousePressEvent(QMouseEvent* event)
{
    // The right button offers another tab, so it must not open the item in the common one.
    if (event->button() != Qt::RightButton)
        QTreeWidget::mousePressEvent(event);
}

void CRefTreePane::contextMenuEvent(QContextMenuEvent* event)
{
    const QTreeWidgetItem* item = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
    if (!ShowsDocument(item))
        return;

    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(Icon("tab-new"), "Открыть в новой вкладке", this,
                    [this, node = NodeOf(item)] { ShowDocument(node, node.commonDocName + ": " + node.name); });
    menu->popup(event->globalPos());
}

void CRefTreePane::LoadLevel(QTreeWidgetItem& parent, const TreeNodeData& node)
{
    TryCommand(this, [&] {
        for (TreeNodeData& child : m_tree.LoadLevel(node))
            new NodeItem(parent, std::move(child));
    });
    if (!node.fixedChildren && parent.childCount() == 0)
        new NodeItem(parent, {.name = "<нет данных>", .image = NoDataImage});
}

void CRefTreePane::OnExpanded(QTreeWidgetItem* item)
{
    if (item->childCount() == 0)
        LoadLevel(*item, NodeOf(item));
}

void CRefTreePane::CollapseNode(QTreeWidgetItem* item)
{
    if (NodeOf(item).fixedChildren)
        return;
    setCurrentItem(item);
    qDeleteAll(item->takeChildren());
}

void CRefTreePane::OnSelectionChanged()
{
    const QTreeWidgetItem* item = selectedItems().value(0);
    if (ShowsDocument(item) && !m_host.CanCloseDocument(NodeOf(item).commonDocName))
    {
        const QSignalBlocker noSecondTry(this);
        setCurrentIndex(m_selected);
        return;
    }

    m_selected = indexFromItem(item);
    if (ShowsDocument(item))
        ShowDocument(NodeOf(item), NodeOf(item).commonDocName);
}

void CRefTreePane::ShowDocument(const TreeNodeData& node, const QString& caption)
{
    // The arrow keys go on walking the tree.
    const bool hadFocus = hasFocus();
    m_host.OpenDocument(caption, node.request);
    if (hadFocus)
        setFocus();
}

} // namespace velmora::desk
