#include "vlmtable/data/GridQuerySource.h"

#include "common/db/DbConnection.h"
#include "vlmtable/data/SelectStatement.h"

namespace velmora::grid {

void CGridQuerySource::Open()
{
    DropRows();
    m_query = SelectText();
    if (m_sortedColumn)
        m_query = SelectStatement(m_query).SortedBy(GetField(*m_sortedColumn), m_sortOrder);
    ReadRows(m_query);
}

void CGridQuerySource::Sort(int column, Qt::SortOrder order)
{
    const SelectStatement statement(SelectText());
    const QString sorted = statement.SortedBy(GetField(column), order);
    const auto isCutShort = [&] {
        return statement.HasLimit() && !m_db.Scalar(statement.RowAfter(GetRecordCount())).IsNull();
    };
    if (statement.SortsByOwnValues(GetField(column)) && !isCutShort())
        SortInMemory(column, order);
    else
        ReadRows(sorted);

    m_query = sorted;
    m_sortedColumn = column;
    m_sortOrder = order;
}

} // namespace velmora::grid
