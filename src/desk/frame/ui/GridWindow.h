#pragma once

#include "desk/frame/MdLinkDeleter.h"
#include "desk/frame/ui/Command.h"
#include "desk/frame/ui/DeletionPrompts.h"
#include "vlmtable/ui/Grid.h"

#include <QPointer>
#include <QWidget>

#include <span>

namespace velmora::desk {

class IDocumentHost;

/// The desktop's one way to show a grid: it gives the grid its commands, its details and its deletions.
class CGridWindow : public QWidget, private grid::IGridHost
{
    Q_OBJECT

public:
    /// The items of the menu must outlive the window.
    CGridWindow(IDocumentHost& host, std::span<const MenuItem> contextMenu, QWidget* parent = nullptr);
    ~CGridWindow() override;

    /// Shows the `md_table` row of this name. Another table than before gets a new grid, which has no details.
    /// A failure is shown, and false.
    bool Setup(const QString& tableName, const grid::GridParams& params = {}, const CGridWindow* master = nullptr);
    /// Has a grid that was set up with this one as its master follow the current record.
    void AddDetail(CGridWindow& detail);
    /// Saves the current record and the layout; false when the record can't be saved.
    bool SaveParam() { return grid::GridSaveParam(m_grid); }

    bool QueryCommandStatus(Command command) const;
    /// Does nothing for a command that is not a grid's.
    void DoCommand(Command command);
    void Refresh() { grid::GridDoCommand(m_grid, grid::GridCommand::Refresh); }

    /// Null before the first set-up.
    grid::COGGrid* Grid() const { return m_grid; }
    int CurrentRecordId() const { return m_currentRecordId; }

signals:
    /// grid::NoRecordId when there is none.
    void RecordChanged(int recordId);
    /// The grid has read its rows from the database again.
    void RowsRead();

private:
    void OnCellDblClick(int, int, int) override {}
    void OnRightClick(int recordId) override;
    void OnCurrentRecordChanged(int recordId) override;
    void OnLeaveRecord(int recordId) override;
    void OnRowsRead() override { emit RowsRead(); }
    void OnBeginDelete(const QString& dbTableName, const QString& deleteQuery) override;
    grid::DeleteOutcome OnDeleteRecord(int recordId) override;
    void OnEndDelete() override { m_deleter.Clear(); }

    void ReplaceGrid();
    std::vector<grid::COGGrid*> DetailGrids() const;

    IDocumentHost& m_host;
    std::span<const MenuItem> m_contextMenu;
    grid::COGGrid* m_grid = nullptr;
    QString m_tableName;
    std::vector<QPointer<CGridWindow>> m_details;
    int m_currentRecordId = grid::NoRecordId;
    DeletionPrompts m_prompts{this};
    CMdLinkDeleter m_deleter;
};

} // namespace velmora::desk
