#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velmora::grid {

class CGridDataSource;

struct CellPosition
{
    int row;
    int column;
};

/// A search through the texts that cells show.
struct TextSearch
{
    QString text;
    bool matchCase = false;
    bool backwards = false;

    /// The nearest cell beyond `from` that contains the text, going through these columns row by row and around the
    /// end, so that `from` itself comes last.
    std::optional<CellPosition> Next(const CGridDataSource& source, const std::vector<int>& columns,
                                     CellPosition from) const;
};

} // namespace velmora::grid
