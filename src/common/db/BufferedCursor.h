#pragma once

#include "common/db/DbBackend.h"

#include <memory_resource>

namespace velmora {

/// All the rows of another cursor, in memory.
class BufferedCursor : public DbCursor
{
public:
    explicit BufferedCursor(DbCursor& source);

    bool Next() override { return ++m_row < m_rowCount; }
    DbCell Cell(int column) const override { return m_cells[m_row * m_columns.size() + column]; }
    qint64 RowCount() const override { return m_rowCount; }

private:
    std::pmr::monotonic_buffer_resource m_texts;
    std::vector<DbCell> m_cells;
    qint64 m_rowCount = 0;
    qint64 m_row = -1;
};

} // namespace velmora
