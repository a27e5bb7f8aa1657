#include "vlmtable/ui/CellClipboard.h"

#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "vlmtable/files/TabbedText.h"
#include "vlmtable/ui/GridHeader.h"
#include "vlmtable/ui/GridModel.h"
#include "vlmtable/ui/RecordView.h"

#include <QClipboard>
#include <QGuiApplication>

#include <map>

namespace velmora::grid {
namespace {

using RowTexts = std::vector<std::pair<int, QString>>;

/// Rows by their number, ascending.
bool Fill(RecordView& view, const std::map<int, RowTexts>& rows)
{
    const int column = view.currentIndex().column();
    for (const auto& [row, texts] : rows)
    {
        if (!view.MoveTo(row, column) || !view.SetTexts(texts) || (rows.size() > 1 && !view.PostChanges()))
            return false;
    }
    return true;
}

} // namespace

bool CopyCells(const RecordView& view)
{
    const WaitCursor wait;
    const std::vector<int> columns = view.SelectedColumns();
    QStringList lines;
    for (const int row : view.SelectedRows())
    {
        QStringList cells;
        for (const int column : columns)
            cells << view.model()->index(row, column).data().toString();
        lines << JoinTabbedLine(cells);
    }
    if (lines.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(lines.join('\n'));
    return true;
}

bool CutCells(RecordView& view)
{
    const GridModel& records = *view.Records();
    const int recordCount = records.Source().GetRecordCount() + (records.IsAdding() ? 1 : 0);
    std::map<int, RowTexts> rows;
    for (const QModelIndex& cell : view.selectionModel()->selectedIndexes())
    {
        if (cell.row() < recordCount && records.IsEditable(cell.column()) && !view.isColumnHidden(cell.column()))
            rows[cell.row()].emplace_back(cell.column(), QString());
    }
    if (rows.size() > 1 && !AskYesNo(&view, "Очистить выделенные ячейки? Это нельзя будет отменить."))
        return false;
    return CopyCells(view) && Fill(view, rows);
}

bool PasteCells(RecordView& view)
{
    const std::vector<int> selectedRows = view.SelectedRows();
    const std::vector<int> selectedColumns = view.SelectedColumns();
    if (selectedRows.empty() || selectedColumns.empty())
        return false;

    std::vector<int> columns = view.Header().ShownColumns();
    columns.erase(columns.begin(), std::ranges::find(columns, selectedColumns.front()));

    std::map<int, RowTexts> rows;
    int row = selectedRows.front();
    for (const QStringList& cells : SplitTabbedText(QGuiApplication::clipboard()->text()))
    {
        RowTexts& texts = rows[row++];
        for (int i = 0; i < std::min<qsizetype>(cells.size(), std::ssize(columns)); ++i)
        {
            if (view.Records()->IsEditable(columns[i]))
                texts.emplace_back(columns[i], cells[i]);
        }
    }
    if (row > view.model()->rowCount() && !view.Records()->CanAppend())
    {
        ShowMessage(&view, "Вставляемые строки не помещаются в таблицу.", QMessageBox::Warning);
        return false;
    }
    return !rows.empty() && Fill(view, rows);
}

} // namespace velmora::grid
