#pragma once

#include "common/db/DbValue.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace velmora {
class DbRecordset;
}

namespace velmora::grid {

/// The values of one column at four bytes a cell. A value that needs more lies aside, and cells that repeat it
/// mostly share it.
class ValueColumn
{
public:
    /// Cells of a column that are equal have equal values; the reverse need not hold.
    using Cell = quint32;

    void Append(const DbValue& value);
    void AppendText(std::string_view utf8);

    Cell CellAt(int row) const { return m_cells[row]; }
    DbValue ValueAt(int row) const;

private:
    enum class Kind;

    static Cell MakeCell(Kind kind, std::size_t payload);
    void AppendWide(Kind kind, qint64 bits);
    std::string_view TextAt(std::size_t index) const;

    // Deques grow without copying themselves, which would double the memory for a moment.
    std::deque<Cell> m_cells;
    std::deque<qint64> m_wide;
    std::string m_texts;
    std::deque<std::size_t> m_textBounds{0};
    /// The last cell for each hash of a value that lies aside.
    std::array<Cell, 4096> m_recent{};
};

/// The rows of a result, held by column. Rows are only ever added.
class RowStore
{
public:
    RowStore() = default;
    /// Reads the record set to its end.
    explicit RowStore(DbRecordset& rows);

    int RowCount() const { return m_rowCount; }
    const ValueColumn& Column(int index) const { return m_columns[index]; }
    /// One value for each column; returns the row.
    int Append(const std::vector<DbValue>& values);

private:
    std::vector<ValueColumn> m_columns;
    int m_rowCount = 0;
};

} // namespace velmora::grid
