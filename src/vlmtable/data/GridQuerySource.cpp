#include "vlmtable/data/GridQuerySource.h"

#include "common/db/DbConnection.h"
#include "vlmtable/data/SelectStatement.h"

#include <algorithm>
#include <climits>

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
    if (!statement.SortsByOwnValues(GetField(column)))
        ReadSorted(statement, column, order);
    else if (!statement.HasLimit())
        SortInMemory(column, order);
    else
        SortPastLimit(statement, column, order);

    m_query = sorted;
    m_sortedColumn = column;
    m_sortOrder = order;
}

void CGridQuerySource::SortPastLimit(const SelectStatement& statement, int column, Qt::SortOrder order)
{
    const std::optional<int> rowLimit = statement.RowLimit();
    if (!rowLimit || m_db.GetProviderKind() != DbKind::Sqlite)
    {
        if (m_db.Scalar(statement.RowAfter(GetRecordCount())).IsNull())
            return SortInMemory(column, order);
        return ReadSorted(statement, column, order);
    }

    // SQLite's sort of whole rows costs more than reading a few rows beyond the limit and sorting them here; but only
    // a few, as all of them are held until the sort has chosen.
    const int mostRead = static_cast<int>(std::min<qint64>(qint64{*rowLimit} + *rowLimit / 8, INT_MAX - 1));
    const qint64 rowCount = m_db.ScalarInt(statement.RowCountUpTo(mostRead + 1));
    if (rowCount <= GetRecordCount())
        return SortInMemory(column, order);
    if (rowCount <= mostRead)
    {
        ReadRows(statement.WithoutOrderAndLimit(), mostRead + 1);
        // Unless more rows have come in since they were counted.
        if (GetRecordCount() <= mostRead)
        {
            SortInMemory(column, order);
            m_order.resize(std::min(GetRecordCount(), *rowLimit));
            return;
        }
    }
    ReadSorted(statement, column, order);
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
