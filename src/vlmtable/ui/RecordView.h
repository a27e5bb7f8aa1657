#pragma once

#include "vlmtable/GridHost.h"
#include "vlmtable/ui/ErrorDisplay.h"

#include <QTableView>

namespace velmora {
class TemplateCatalog;
}

namespace velmora::grid {

class GridDelegate;
class GridHeader;
class GridModel;

/// A table whose cursor stands on a record: it saves the record before the cursor leaves, stays when that fails, and
/// keeps the data source and the host on the same record. Rows and columns count from 0. Failures are shown.
class RecordView : public QTableView
{
    Q_OBJECT

public:
    /// Null while no table is shown.
    GridModel* Records() const { return m_records; }
    GridHeader& Header() const { return *m_header; }
    /// `NoRecordId` without a record, or without a column titled "Id".
    int CurrentRecordId() const;

    /// False when the cursor had to stay, or there is no such cell.
    bool MoveTo(int row, int column);
    /// An open editor counts.
    bool HasChanges() const;
    /// Changes cells of the current row as if these texts were typed; none of them when one can't be read.
    bool SetTexts(const std::vector<std::pair<int, QString>>& textByColumn);
    bool PostChanges();
    /// False when there was nothing to cancel.
    bool CancelChanges();

    /// The rows with a selected cell, ascending; the current row when nothing is selected.
    std::vector<int> SelectedRows() const;
    /// Likewise the shown columns, from left to right.
    std::vector<int> SelectedColumns() const;

    void selectAll() override;

protected:
    enum class Cursor
    {
        ToFirstRow,
        /// Or in the same row, when the record is gone.
        OnSameRecord,
    };

    explicit RecordView(QWidget* parent);

    /// Takes over a model that has no rows yet.
    void ShowRecords(GridModel* records, const TemplateCatalog& templates);
    /// Runs what replaces or reorders the rows, and puts the cursor back. There must be no changes.
    bool Rebuild(const char* operation, Cursor cursor, const std::function<void()>& change);
    /// The editor of the current cell; null when it is closed.
    QWidget* Editor() const { return indexWidget(currentIndex()); }
    /// True after a click on a title and after "select all", whatever rows that covers.
    bool AreColumnsSelected() const { return m_columnsSelected; }

    bool edit(const QModelIndex& cell, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void keyPressEvent(QKeyEvent* event) override;

    IGridHost* m_host = nullptr;
    ErrorDisplay m_errors{*this};

private:
    bool MayMoveTo(const QModelIndex& cell);
    bool CommitEditor();
    bool ToggleCheckBox(const QModelIndex& cell, const QEvent* event);
    void Step(CursorAction action);
    void SelectColumn(int column);
    void ReportCurrentRecord();

    GridHeader* m_header;
    GridModel* m_records = nullptr;
    GridDelegate* m_delegate = nullptr;
    /// What the host was last told.
    std::optional<int> m_reportedId;
    bool m_columnsSelected = false;
};

} // namespace velmora::grid
