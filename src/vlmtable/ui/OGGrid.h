#pragma once

#include "vlmtable/GridCommand.h"
#include "vlmtable/GridParams.h"
#include "vlmtable/data/TextSearch.h"
#include "vlmtable/ui/RecordView.h"

#include <QPointer>

namespace velmora {
class DbConnection;
}

namespace velmora::grid {

/// A grid that sets itself up from `md_table` and `md_field`. Hosts drive it through the functions of Grid.h, which
/// state the contracts; here rows and columns count from 0.
class COGGrid : public RecordView
{
    Q_OBJECT

public:
    explicit COGGrid(QWidget* parent = nullptr);

    bool Setup(const QString& tableName, const QString& dataDir, const QString& userDir, DbConnection& db,
               IGridHost* host, COGGrid* master, const GridParams& params);
    bool SaveGridParam();

    bool SetMasterId();
    /// Null clears the link. The rows stay until they are next read.
    void SetMasterLink(COGGrid* master);
    bool Requery(const std::optional<QString>& select);

    bool DoCommand(GridCommand command);
    bool QueryCommandStatus(GridCommand command) const;
    bool IsReadOnly() const;

    /// NULL after a failure.
    DbValue GetFieldValue(const QString& fieldName);
    bool SetFieldValue(const QString& title, const QString& text);
    void SetCellText(int row, int column, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool LoadTable(const QString& tableName, const QString& dataDir, DbConnection& db);
    bool Reload(const char* operation, Cursor cursor, bool lookupsToo);
    QString UserFile(const QString& extension) const;
    bool PostMasterChanges();
    void ReportDoubleClick(int row, int column);
    void ReportRightClick();

    // In OGGridCommands.cpp.
    bool RunCommand(GridCommand command);
    bool RunInEditor(GridCommand command);
    void AddRecord();
    bool DeleteSelection();
    void DeleteRows(const std::vector<int>& rows);
    void Sort(int column, Qt::SortOrder order);
    void Find();
    void FindNext();
    bool EditColorRules();
    bool ExportToCsv();

    QString m_userDir;
    QPointer<COGGrid> m_master;
    TextSearch m_search;
};

} // namespace velmora::grid
