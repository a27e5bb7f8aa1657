#include "vlmtable/ui/GridHeader.h"

#include "vlmtable/ui/GridModel.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace velmora::grid {

GridHeader::GridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setTextElideMode(Qt::ElideRight);
    setSortIndicatorShown(true);
    ShowSortMark();
    // A single click moves the mark by itself, although it sorts nothing.
    connect(this, &QHeaderView::sortIndicatorChanged, this, &GridHeader::ShowSortMark);
}

void GridHeader::Follow(const GridModel& model, GridLayout saved)
{
    m_model = &model;
    m_layout = std::move(saved);
    m_lastSortColumn = -1;
    connect(m_model, &GridModel::modelAboutToBeReset, this, [this] { m_layout = Layout(); });
    connect(m_model, &GridModel::modelReset, this, &GridHeader::ApplyLayout);
}

GridLayout GridHeader::Layout() const
{
    if (count() == 0)
        return m_layout;

    GridLayout layout;
    for (int place = 0; place < count(); ++place)
    {
        const int column = logicalIndex(place);
        layout.push_back({m_model->Source().GetField(column).name, sectionSize(column), isSectionHidden(column)});
    }
    return layout;
}

std::vector<int> GridHeader::ShownColumns() const
{
    std::vector<int> columns;
    for (int place = 0; place < count(); ++place)
    {
        if (!isSectionHidden(logicalIndex(place)))
            columns.push_back(logicalIndex(place));
    }
    return columns;
}

Qt::SortOrder GridHeader::NextOrder(int column) const
{
    return column == m_lastSortColumn && m_lastSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                               : Qt::AscendingOrder;
}

void GridHeader::RememberSort(int column, Qt::SortOrder order)
{
    m_lastSortColumn = column;
    m_lastSortOrder = order;
    ShowSortMark();
}

void GridHeader::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_model)
        return;

    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int place = 0; place < count(); ++place)
    {
        const int column = logicalIndex(place);
        const CGridField& field = m_model->Source().GetField(column);
        if (!field.visible)
            continue;
        QAction* action =
            menu->addAction(field.displayName, this, [this, column](bool shown) { setSectionHidden(column, !shown); });
        action->setCheckable(true);
        action->setChecked(!isSectionHidden(column));
        action->setEnabled(isSectionHidden(column) || count() - hiddenSectionCount() > 1);
    }
    menu->popup(event->globalPos());
}

void GridHeader::ApplyLayout()
{
    const CGridDataSource& source = m_model->Source();
    int place = 0;
    for (const ColumnPlace& wanted : FitLayout(m_layout, source.Fields()))
    {
        const int column = *source.FindField(wanted.fieldName);
        moveSection(visualIndex(column), place++);
        resizeSection(column, wanted.width);
        setSectionHidden(column, wanted.hidden);
    }
    ShowSortMark();
}

void GridHeader::ShowSortMark()
{
    const QSignalBlocker quiet(this);
    setSortIndicator(m_model ? m_model->Source().SortedColumn().value_or(-1) : -1, m_lastSortOrder);
}

} // namespace velmora::grid
