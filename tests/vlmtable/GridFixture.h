#pragma once

#include "support/DatabaseTest.h"
#include "support/ui/Dialogs.h"
#include "vlmtable/ui/Grid.h"
#include "vlmtable/ui/OGGrid.h"

#include <map>

namespace velmora::grid {

/// Does what the desktop does, and keeps what it was told.
class Host : public IGridHost
{
public:
    void OnCellDblClick(int recordId, int row, int column) override;
    void OnRightClick(int recordId) override;
    void OnCurrentRecordChanged(int recordId) override;
    void OnLeaveRecord(int recordId) override;
    void OnRowsRead() override { ++rowsRead; }
    void OnBeginDelete(const QString& dbTableName, const QString& deleteQuery) override;
    DeleteOutcome OnDeleteRecord(int recordId) override;
    void OnEndDelete() override { events << "end"; }

    COGGrid* detail = nullptr;
    /// Every other record is deleted.
    std::map<int, DeleteOutcome> refusals;
    int currentId = 0;
    int rowsRead = 0;
    QStringList events;

private:
    QString m_deleteQuery;
};

/// A window, and the metadata of three grids: the editable "office" with its detail "desk", and the read-only "talk".
class GridFixture : public test::DatabaseTest
{
protected:
    enum OfficeColumn
    {
        OfficeId,
        Name,
        KindId,
        Cost,
        Duration,
        Opened,
        Active,
    };

    static constexpr const char* AllTalks =
        "SELECT t.[Id], t.[CallDate] AS [CallDate], t.[CountryName], COALESCE(t.[Tries], 0) AS [Count], t.[Cost], "
        "t.[KindId] FROM [talk] t ORDER BY t.[Id]";

    GridFixture();

    /// A new grid in the window, with the focus.
    COGGrid* Open(const QString& table, const GridParams& params = {}, COGGrid* master = nullptr);
    QString UserFile(const QString& name) { return Installation().TempPath("user/settings/" + name); }

    /// The texts that a column shows, joined by "|".
    static QString Shown(const COGGrid* grid, int column);
    /// The first column of a result, likewise.
    QString Stored(const QString& select) const;

    void Click(COGGrid* grid, int row, int column, Qt::KeyboardModifiers modifiers = {});
    static void DoubleClickTitle(COGGrid* grid, int column);
    /// To the widget that has the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void TypeText(const QString& text);

    /// Makes the window the active one, also after a message box.
    void Activate();

    test::MessageBoxes m_boxes;
    Host m_host;
    QWidget m_window;
};

} // namespace velmora::grid
