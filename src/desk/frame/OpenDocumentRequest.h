#pragma once

#include "vlmtable/GridParams.h"

#include <QString>

namespace velmora::desk {

/// What a document is to show.
struct OpenDocumentRequest
{
    /// The `md_table` name of the main grid.
    QString masterTable;
    /// Those of the detail tabs, separated by commas; "dummy" for none.
    QString detailTable;
    grid::GridParams params;
};

} // namespace velmora::desk
