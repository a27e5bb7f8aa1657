#pragma once

#include "common/db/DbValue.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

namespace velmora::grid {

enum class CellKind;

/// Values on their way into a column: cheap to add, and not yet compact.
class ValueBatch
{
public:
    void Add(const DbValue& value);
    void AddText(std::string_view utf8);

private:
    friend class ValueColumn;

    /// The bits of each value; of a text, its length in `m_texts`.
    std::vector<std::pair<CellKind, qint64>> m_values;
    std::string m_texts;
};

/// The values of one column at four bytes a cell. A value that needs more lies aside, and cells that repeat it
/// mostly share it.
class ValueColumn
{
public:
    /// Cells of a column that are equal have equal values; the reverse need not hold.
    using Cell = quint32;

    /// Appends the values and leaves the batch empty.
    void Take(ValueBatch& batch);

    Cell CellAt(int row) const { return m_cells[row]; }
    DbValue ValueAt(int row) const;

private:
    Cell TextCell(std::string_view utf8);
    Cell WideCell(CellKind kind, qint64 bits);
    std::string_view TextAt(std::size_t index) const;

    // Deques grow without copying themselves, which would double the memory for a moment.
    std::deque<Cell> m_cells;
    std::deque<qint64> m_wide;
    std::string m_texts;
    std::deque<std::size_t> m_textBounds{0};
    /// The last cell for each hash of a value that lies aside.
    std::array<Cell, 8192> m_recent{};
};

} // namespace velmora::grid
