#include "vlmtable/ui/Grid.h"

#include "common/Text.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/ui/GridModel.h"
#include "vlmtable/ui/OGGrid.h"

#include <QStandardItemModel>

namespace velmora::grid {
namespace {

const CGridDataSource* SourceOf(const COGGrid* grid)
{
    return grid && grid->Records() ? &grid->Records()->Source() : nullptr;
}

QStandardItemModel* SheetOf(const COGGrid* grid)
{
    return grid ? qobject_cast<QStandardItemModel*>(grid->model()) : nullptr;
}

} // namespace

COGGrid* GridCreate(QWidget* parent)
{
    return new COGGrid(parent);
}

QWidget* GridWidget(COGGrid* grid)
{
    return grid;
}

bool GridSetup(COGGrid* grid, COGGrid* master, const QString& tableName, const QString& dataDir, const QString& userDir,
               DbConnection& db, IGridHost* host, const GridParams& params)
{
    return grid && grid->Setup(tableName, dataDir, userDir, db, host, master, params);
}

bool GridSaveParam(COGGrid* grid)
{
    return !grid || grid->SaveGridParam();
}

QString GridGetDisplayName(const COGGrid* grid)
{
    return SourceOf(grid) ? SourceOf(grid)->Definition().displayName : QString();
}

bool GridIsReadOnly(const COGGrid* grid)
{
    return grid && grid->IsReadOnly();
}

// The markers read the master's current record, which has that id and every other column too.
bool GridSetMasterId(COGGrid* grid, int /*masterId*/)
{
    return grid && grid->SetMasterId();
}

void GridSetMasterLink(COGGrid* grid, COGGrid* master)
{
    if (!grid || !master)
        return;
    grid->SetMasterLink(master);
    grid->SetMasterId();
}

void GridClearMasterLink(COGGrid* grid)
{
    if (grid)
        grid->SetMasterLink(nullptr);
}

bool GridDoCommand(COGGrid* grid, GridCommand command)
{
    return grid && grid->DoCommand(command);
}

bool GridQueryCommandStatus(const COGGrid* grid, GridCommand command)
{
    return grid && grid->QueryCommandStatus(command);
}

bool GridPostChanges(COGGrid* grid)
{
    return grid && grid->PostChanges();
}

void GridRequery(COGGrid* grid, const std::optional<QString>& select)
{
    if (grid)
        grid->Requery(select);
}

QString GridGetQuery(const COGGrid* grid)
{
    return SourceOf(grid) ? SourceOf(grid)->GetQuery() : QString();
}

QString GridGetCurrentFieldName(const COGGrid* grid)
{
    const bool hasField = SourceOf(grid) && grid->currentIndex().isValid();
    return hasField ? SourceOf(grid)->GetField(grid->currentIndex().column()).name : QString();
}

int GridGetFieldValueAsLong(COGGrid* grid, const QString& fieldName)
{
    if (!SourceOf(grid))
        return 0;
    const DbValue value = grid->GetFieldValue(fieldName);
    return value.IsNull() ? -1 : ParseInt(FormatValue(value));
}

QString GridGetFieldValueAsString(COGGrid* grid, const QString& fieldName)
{
    return grid ? FormatValue(grid->GetFieldValue(fieldName)) : QString();
}

bool GridSetFieldValueAsLong(COGGrid* grid, const QString& title, int value)
{
    return GridSetFieldValueAsString(grid, title, QString::number(value));
}

bool GridSetFieldValueAsString(COGGrid* grid, const QString& title, const QString& text)
{
    return grid && grid->SetFieldValue(title, text);
}

int GridGetRowCount(const COGGrid* grid)
{
    return grid ? grid->model()->rowCount() : 0;
}

int GridGetColCount(const COGGrid* grid)
{
    return grid ? grid->model()->columnCount() : 0;
}

QString GridGetTextRowCol(const COGGrid* grid, int row, int column)
{
    if (!grid || column < 1)
        return {};
    const QAbstractItemModel& cells = *grid->model();
    return (row == 0 ? cells.headerData(column - 1, Qt::Horizontal) : cells.index(row - 1, column - 1).data())
        .toString();
}

void GridSetTextRowCol(COGGrid* grid, int row, int column, const QString& text)
{
    if (row == 0 && SheetOf(grid))
        SheetOf(grid)->setHeaderData(column - 1, Qt::Horizontal, text);
    else if (grid)
        grid->SetCellText(row - 1, column - 1, text);
}

void GridSetRowCount(COGGrid* grid, int count)
{
    if (QStandardItemModel* sheet = SheetOf(grid))
        sheet->setRowCount(count);
}

void GridSetColCount(COGGrid* grid, int count)
{
    if (QStandardItemModel* sheet = SheetOf(grid))
        sheet->setColumnCount(count);
}

} // namespace velmora::grid
