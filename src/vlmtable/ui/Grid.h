#pragma once

#include "vlmtable/GridCommand.h"
#include "vlmtable/GridHost.h"
#include "vlmtable/GridParams.h"

#include <optional>

class QWidget;

namespace velmora {
class DbConnection;
}

// The grid as its hosts see it; docs/grid.md describes the metadata behind it.
//
// Nothing here throws: the grid shows its own failures. Every function takes a null grid, does nothing then and gives
// 0, false or nothing. Rows and columns count from 1; row 0 holds the titles.
namespace velmora::grid {

/// A QTableView; "vlmtable/ui/OGGrid.h" has the class.
class COGGrid;

/// A new grid that `parent` owns.
COGGrid* GridCreate(QWidget* parent);
QWidget* GridWidget(COGGrid* grid);

/// Shows the `md_table` row `tableName`; a name without a row leaves the grid empty and is no failure. For the table
/// that is already shown only the parameters and the master change. The folders end with a slash. `master` and `host`
/// may be null; `db` and `host` must outlive the grid.
bool GridSetup(COGGrid* grid, COGGrid* master, const QString& tableName, const QString& dataDir, const QString& userDir,
               DbConnection& db, IGridHost* host, const GridParams& params = {});
/// Saves the current record, then the layout and the colour rules. False when the record can't be saved; true for a
/// null grid.
bool GridSaveParam(COGGrid* grid);
QString GridGetDisplayName(const COGGrid* grid);
bool GridIsReadOnly(const COGGrid* grid);

/// Reads the rows again for the master's current record.
bool GridSetMasterId(COGGrid* grid, int masterId);
void GridSetMasterLink(COGGrid* grid, COGGrid* master);
void GridClearMasterLink(COGGrid* grid);

bool GridDoCommand(COGGrid* grid, GridCommand command);
/// Whether the command is enabled. A command is never checked or hidden.
bool GridQueryCommandStatus(const COGGrid* grid, GridCommand command);
/// Saves the current record if it has changes; false when that fails.
bool GridPostChanges(COGGrid* grid);

/// Runs `select` exactly as it is written; without one, the current statement again.
void GridRequery(COGGrid* grid, const std::optional<QString>& select = {});
/// The statement whose rows a read-only grid shows; empty for an editable one.
QString GridGetQuery(const COGGrid* grid);

/// Spelled as in `md_field` or the select list, on both engines; empty without a current column.
QString GridGetCurrentFieldName(const COGGrid* grid);
/// A field of the current record, by name. NULL gives -1, and the empty text.
int GridGetFieldValueAsLong(COGGrid* grid, const QString& fieldName);
QString GridGetFieldValueAsString(COGGrid* grid, const QString& fieldName);
/// Stores the value in the current record's column with this title, and saves the record.
bool GridSetFieldValueAsLong(COGGrid* grid, const QString& title, int value);
bool GridSetFieldValueAsString(COGGrid* grid, const QString& title, const QString& text);

/// The empty row for a new record counts, and so do hidden columns.
int GridGetRowCount(const COGGrid* grid);
int GridGetColCount(const COGGrid* grid);
/// The text that the cell shows.
QString GridGetTextRowCol(const COGGrid* grid, int row, int column);
/// As if the user had gone to the cell and typed the text.
void GridSetTextRowCol(COGGrid* grid, int row, int column, const QString& text);
/// A grid that shows no table is a plain sheet of texts, and these give its size.
void GridSetRowCount(COGGrid* grid, int count);
void GridSetColCount(COGGrid* grid, int count);

} // namespace velmora::grid
