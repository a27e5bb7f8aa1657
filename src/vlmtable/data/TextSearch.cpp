#include "vlmtable/data/TextSearch.h"

#include "vlmtable/data/GridDataSource.h"

#include <algorithm>

namespace velmora::grid {

std::optional<CellPosition> TextSearch::Next(const CGridDataSource& source, const std::vector<int>& columns,
                                             CellPosition from) const
{
    const qint64 width = std::ssize(columns);
    const qint64 cellCount = width * source.GetRecordCount();
    const qint64 start = from.row * width + (std::ranges::find(columns, from.column) - columns.begin());
    for (qint64 step = 1; step <= cellCount; ++step)
    {
        const qint64 index = (start + cellCount + (backwards ? -step : step)) % cellCount;
        const CellPosition cell{static_cast<int>(index / width), columns[index % width]};
        if (source.GetText(cell.row, cell.column).contains(text, matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive))
            return cell;
    }
    return std::nullopt;
}

} // namespace velmora::grid
