#pragma once

#include "vlmtable/GridParams.h"
#include "vlmtable/data/GridField.h"
#include "vlmtable/data/GridTableDef.h"
#include "vlmtable/data/RowStore.h"

#include <functional>
#include <memory>

namespace velmora::grid {

/// The rows and columns behind a grid, held in memory. Both count from 0, and column 0 is the record's id.
/// Failures are thrown.
class CGridDataSource
{
public:
    /// Reads nothing until `Open`.
    CGridDataSource(DbConnection& db, CGridTableDef definition);
    virtual ~CGridDataSource() = default;
    Q_DISABLE_COPY_MOVE(CGridDataSource)

    const CGridTableDef& Definition() const { return m_definition; }

    /// These three take effect at the next `Open`. New parameters bring the table's own select back; a statement that
    /// is set runs exactly as it is written.
    void SetParams(GridParams params);
    void SetQuery(QString select);
    void SetMaster(std::weak_ptr<const CGridDataSource> master) { m_master = std::move(master); }
    std::shared_ptr<const CGridDataSource> Master() const { return m_master.lock(); }

    /// Reads the rows. After a failure there are none, and the columns stay.
    virtual void Open() = 0;
    /// A failure keeps the rows as they were.
    virtual void Sort(int column, Qt::SortOrder order) = 0;
    /// The column that `Sort` has put the present rows in order by.
    std::optional<int> SortedColumn() const { return m_sortedColumn; }
    /// The statement that gives these rows in this order; empty for an editable table.
    virtual QString GetQuery() const = 0;

    /// Reads the choices of a lookup column. Unless `again`, only when their statement has changed.
    void LoadChoices(int column, bool again);

    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    const CGridField& GetField(int column) const { return m_fields[column]; }
    const std::vector<CGridField>& Fields() const { return m_fields; }
    /// By name, in any case.
    std::optional<int> FindField(const QString& name) const;
    /// Changes whenever the fields are read anew, and is never the same for two sets of fields.
    quint64 FieldsGeneration() const { return m_fieldsGeneration; }
    std::optional<int> FindTitle(const QString& displayName) const;

    /// Counts the times that the rows have been read from the database; a sort in memory reads none.
    quint64 RowsReadCount() const { return m_rowsReadCount; }
    /// The records that the database holds.
    int GetRecordCount() const { return static_cast<int>(m_order.size()); }
    /// NULL outside the records.
    virtual DbValue GetValue(int row, int column) const;
    QString GetText(int row, int column) const;
    /// Stored cells of one column that are equal hold equal values.
    ValueColumn::Cell GetCell(int row, int column) const { return m_rows.Column(column).CellAt(m_order[row]); }
    std::optional<int> FindRecord(const DbValue& id) const;

    /// -1 when there is none.
    int CurrentRow() const { return m_currentRow; }
    void SetCurrentRow(int row) { m_currentRow = row; }
    bool HasCurrentRecord() const { return m_currentRow >= 0 && m_currentRow < GetRecordCount(); }
    /// Of the current record. Throws for a name that is no column.
    DbValue GetValueByName(const QString& name) const;

protected:
    /// The select with its markers replaced.
    QString SelectText() const;
    DbValue MarkerValue(const QString& name) const;
    void SortInMemory(int column, Qt::SortOrder order,
                      const std::function<DbValue(DbValue)>& sortsAs = std::identity());
    void DropRows();
    /// Replaces the rows, or throws and keeps them. Reading stops after `rowLimit` rows.
    void ReadRows(const QString& select, std::optional<int> rowLimit = std::nullopt);

    DbConnection& m_db;
    RowStore m_rows;
    /// The place in `m_rows` of each record.
    std::vector<int> m_order;
    std::optional<int> m_sortedColumn;

private:
    QString SubstituteParams(const QString& sql) const;

    CGridTableDef m_definition;
    GridParams m_params;
    std::optional<QString> m_hostSelect;
    std::weak_ptr<const CGridDataSource> m_master;
    QStringList m_columnNames;
    std::vector<CGridField> m_fields;
    quint64 m_fieldsGeneration = 0;
    quint64 m_rowsReadCount = 0;
    int m_currentRow = -1;
};

} // namespace velmora::grid
