#include "common/db/BufferedCursor.h"

namespace velmora {

BufferedCursor::BufferedCursor(DbCursor& source)
{
    const auto columnCount = static_cast<int>(source.Columns().size());
    for (; source.Next(); ++m_rowCount)
    {
        for (int column = 0; column < columnCount; ++column)
        {
            DbCell cell = source.Cell(column);
            if (auto* text = std::get_if<std::string_view>(&cell))
            {
                auto* copy = static_cast<char*>(m_texts.allocate(text->size(), 1));
                *text = {copy, text->copy(copy, text->size())};
            }
            m_cells.push_back(cell);
        }
    }
    m_columns = source.Columns();
}

} // namespace velmora
