#pragma once

#include <QString>

namespace velmora::grid {

/// The id of no record: the grid is empty, stands on its new row, or has no column headed "Id".
inline constexpr int NoRecordId = -1;

/// What the host did with a record that the user asked to delete.
enum class DeleteOutcome
{
    Deleted,
    Kept,
    /// Kept, and the remaining records are not to be offered.
    Stop,
};

/// What a grid tells the window that owns it. The calls are synchronous and may show dialogs.
class IGridHost
{
public:
    virtual ~IGridHost() = default;

    /// Rows and columns count from 1; 0 is a header.
    virtual void OnCellDblClick(int recordId, int row, int column) = 0;
    /// The moment for a context menu.
    virtual void OnRightClick(int recordId) = 0;
    virtual void OnCurrentRecordChanged(int recordId) = 0;
    /// The cursor is about to go to another row, or rows are about to be deleted.
    virtual void OnLeaveRecord(int recordId) = 0;
    /// The rows have been read from the database again (set-up, refresh, a new statement or master, a sort that the
    /// database does), so they may hold records that came in meanwhile. Not for a sort of the rows in memory.
    virtual void OnRowsRead() = 0;

    /// The grid deletes nothing from the database itself: it offers the selected records, last row first, between one
    /// `OnBeginDelete` and one `OnEndDelete`.
    virtual void OnBeginDelete(const QString& dbTableName, const QString& deleteQuery) = 0;
    virtual DeleteOutcome OnDeleteRecord(int recordId) = 0;
    virtual void OnEndDelete() = 0;
};

} // namespace velmora::grid
