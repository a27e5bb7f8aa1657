#pragma once

#include "vlmtable/data/GridDataSource.h"

namespace velmora::grid {

/// The rows of a read-only grid. The database sorts them, since a statement with a limit has other rows in another
/// order. The order lasts until the statement or its parameters are replaced.
class CGridQuerySource : public CGridDataSource
{
public:
    using CGridDataSource::CGridDataSource;

    void Open() override;
    void Sort(int column, Qt::SortOrder order) override;
    QString GetQuery() const override { return m_query; }

private:
    QString SortedSelect(int column, Qt::SortOrder order) const;

    QString m_query;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace velmora::grid
