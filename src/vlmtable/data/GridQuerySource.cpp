#include "vlmtable/data/GridQuerySource.h"

#include "vlmtable/data/SelectStatement.h"

namespace velmora::grid {

void CGridQuerySource::Open()
{
    DropRows();
    m_query = m_sortedColumn ? SortedSelect(*m_sortedColumn, m_sortOrder) : SelectText();
    ReadRows(m_query);
}

void CGridQuerySource::Sort(int column, Qt::SortOrder order)
{
    const QString sorted = SortedSelect(column, order);
    ReadRows(sorted);
    m_query = sorted;
    m_sortedColumn = column;
    m_sortOrder = order;
}

QString CGridQuerySource::SortedSelect(int column, Qt::SortOrder order) const
{
    return SelectStatement(SelectText()).SortedBy(GetField(column), order);
}

} // namespace velmora::grid
