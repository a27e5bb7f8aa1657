#pragma once

#include "vlmtable/data/GridDataSource.h"
#include "vlmtable/rules/PaintRules.h"

#include <QAbstractTableModel>

#include <set>

namespace velmora::grid {

class CGridTableSource;

/// A data source as a table of texts and colours. A table that can append ends with an empty row; typing there begins
/// a new record, and another empty row appears. Failures are thrown.
class GridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Makes the source that the definition asks for, still without rows.
    GridModel(DbConnection& db, CGridTableDef definition, QObject* parent);

    CGridDataSource& Source() const { return *m_source; }
    std::weak_ptr<const CGridDataSource> SourceForDetails() const { return m_source; }
    const CGridTableDef& Definition() const { return m_source->Definition(); }
    PaintRules& Rules() { return m_rules; }

    bool CanAppend() const { return m_table && Definition().canAppend && columnCount() > 0; }
    bool IsEditable(int column) const { return m_table && m_source->GetField(column).IsEditable(); }

    /// Its row becomes the source's current row.
    void SetCursor(const QModelIndex& cell);
    /// Runs what replaces or reorders the source's rows. There is no cursor afterwards.
    void Rebuild(const std::function<void()>& change);
    /// Within `Rebuild`, for an editable table.
    void ForgetRecords(const std::set<qint64>& ids);

    bool HasChanges() const;
    bool IsAdding() const;
    /// In the current row of an editable table.
    void SetValue(int column, const DbValue& value);
    /// After a failure a stored record keeps its changes, and a new one is dropped.
    void PostChanges();
    void CancelChanges();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& cell, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& cell) const override;

private:
    bool IsEmptyRow(int row) const { return CanAppend() && row == rowCount() - 1; }
    QVariant Text(const QModelIndex& cell) const;
    QVariant Background(const QModelIndex& cell) const;
    QVariant Foreground(const QModelIndex& cell) const;
    void CurrentRowChanged();

    std::shared_ptr<CGridDataSource> m_source;
    /// The same source when it is editable, else null.
    CGridTableSource* m_table = nullptr;
    PaintRules m_rules;
    int m_currentColumn = -1;
};

} // namespace velmora::grid
