#pragma once

#include "vlmtable/data/ValueColumn.h"

#include <functional>
#include <optional>

namespace velmora {
class DbRecordset;
}

namespace velmora::grid {

/// The rows of a result, held by column. Rows are only ever added.
class RowStore
{
public:
    RowStore() = default;
    /// Reads the record set to its end, or until it holds `rowLimit` rows. A second thread packs the rows into the
    /// columns a batch at a time while the next ones are being read. `firstRowRead` is called once the record set has
    /// yielded its first row.
    explicit RowStore(DbRecordset& rows, std::optional<int> rowLimit = std::nullopt,
                      const std::function<void()>& firstRowRead = {});

    int RowCount() const { return m_rowCount; }
    const ValueColumn& Column(int index) const { return m_columns[index]; }
    /// One value for each column; returns the row.
    int Append(const std::vector<DbValue>& values);

private:
    std::vector<ValueColumn> m_columns;
    int m_rowCount = 0;
};

} // namespace velmora::grid
