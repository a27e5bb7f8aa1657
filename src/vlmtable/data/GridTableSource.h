#pragma once

#include "vlmtable/data/GridDataSource.h"

#include <set>

namespace velmora::grid {

/// The rows of an editable grid. One record at a time has changes, which lie over the stored values until they are
/// written or dropped. The row after the last record is the new one, and begins with the defaults.
class CGridTableSource : public CGridDataSource
{
public:
    using CGridDataSource::CGridDataSource;

    /// Drops the changes and the order of `Sort`.
    void Open() override;
    /// A lookup column sorts by the texts that it shows. There must be no changes.
    void Sort(int column, Qt::SortOrder order) override;
    QString GetQuery() const override { return {}; }
    DbValue GetValue(int row, int column) const override;

    /// Changes the current row, which must be the one that has changes if any has.
    void SetValue(int column, DbValue value);
    bool HasChanges() const { return m_changes.has_value(); }
    bool IsAdding() const { return m_changes && m_changes->row == GetRecordCount(); }
    /// Writes the changes and takes over what the database has made of them. A failure stores nothing and keeps them.
    void Update();
    void CancelChanges() { m_changes.reset(); }

    /// Forgets records that are gone from the database. There must be no changes.
    void DeleteRecords(const std::set<qint64>& ids);

private:
    struct Changes
    {
        int row;
        std::vector<DbValue> values;
    };

    DbValue GetDefaultValue(int column) const;
    DbValue ReadDefault(const CGridField& field) const;
    qint64 Write(const std::vector<DbValue>& values, bool isNew);
    std::optional<std::vector<DbValue>> ReadRecord(const DbValue& id);
    /// A write may have taken the flag `Default` from another record, whose next write would otherwise take it back.
    void RereadDefaultRecords();

    std::vector<DbValue> m_defaults;
    std::optional<Changes> m_changes;
};

} // namespace velmora::grid
