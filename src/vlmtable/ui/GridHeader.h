#pragma once

#include "vlmtable/files/GridLayout.h"

#include <QHeaderView>

namespace velmora::grid {

class GridModel;

/// The titles of a grid's columns, which the user drags, resizes and hides. It keeps their places by field name
/// whenever the rows are read again.
class GridHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit GridHeader(QWidget* parent);

    /// Takes the columns of a model that the view already shows, beginning with a saved layout.
    void Follow(const GridModel& model, GridLayout saved);
    GridLayout Layout() const;
    /// The columns that are not hidden, from left to right.
    std::vector<int> ShownColumns() const;

    /// The direction of the next sort by this column: the reverse when it has just been sorted ascending.
    Qt::SortOrder NextOrder(int column) const;
    void RememberSort(int column, Qt::SortOrder order);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void ApplyLayout();
    void ShowSortMark();

    const GridModel* m_model = nullptr;
    GridLayout m_layout;
    int m_lastSortColumn = -1;
    Qt::SortOrder m_lastSortOrder = Qt::AscendingOrder;
};

} // namespace velmora::grid
