#include "vlmtable/data/GridQuerySource.h"

#include "common/db/DbConnection.h"
#include "vlmtable/data/SelectStatement.h"

namespace velmora::grid {

void CGridQuerySource::Open()
{
    DropRows();
    m_query = SelectText();
    if (!m_sortedColumn)
        return ReadRows(m_query);
    const SelectStatement statement(m_query);
    m_query = statement.SortedBy(GetField(*m_sortedColumn), m_sortOrder);
    ReadSorted(statement, *m_sortedColumn, m_sortOrder);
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
        ReadSorted(statement, column, order);

    m_query = sorted;
    m_sortedColumn = column;
    m_sortOrder = order;
}

void CGridQuerySource::ReadSorted(const SelectStatement& statement, int column, Qt::SortOrder order)
{
    // SQLite keeps the first rows of a limit in order by putting every row into a tree of its own, several times
    // slower than sorting them all; so there the reader stops at the limit itself.
    const std::optional<int> rowLimit = statement.RowLimit();
    if (rowLimit && m_db.GetProviderKind() == DbKind::Sqlite)
        ReadRows(statement.SortedBy(GetField(column), order, SelectStatement::Limit::Dropped), rowLimit);
    else
        ReadRows(statement.SortedBy(GetField(column), order));
}

} // namespace velmora::grid
