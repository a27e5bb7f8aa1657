#pragma once

#include "vlmtable/data/GridDataSource.h"

namespace velmora::grid {

class SelectStatement;

/// The rows of a read-only grid. Sorting rewrites the statement, so the order lasts until the statement or its
/// parameters are replaced. It is run only when sorting the rows at hand would give something else.
class CGridQuerySource : public CGridDataSource
{
public:
    using CGridDataSource::CGridDataSource;

    void Open() override;
    void Sort(int column, Qt::SortOrder order) override;
    QString GetQuery() const override { return m_query; }

private:
    /// Sorts the rows of a statement that has a limit, which may have let others through before.
    void SortPastLimit(const SelectStatement& statement, int column, Qt::SortOrder order);
    void ReadSorted(const SelectStatement& statement, int column, Qt::SortOrder order);

    QString m_query;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace velmora::grid
