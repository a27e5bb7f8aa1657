#include "vlmtable/data/GridTableSource.h"

#include "common/Exception.h"
#include "common/db/DbCommand.h"
#include "common/db/DbTransaction.h"
#include "vlmtable/GridHost.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/data/Markers.h"

#include <algorithm>

namespace velmora::grid {
namespace {

qint64 IdOf(const DbValue& value)
{
    return FormatValue(value).toLongLong();
}

} // namespace

void CGridTableSource::Open()
{
    m_changes.reset();
    m_sortedColumn.reset();
    DropRows();
    ReadRows(SelectText());

    m_defaults.assign(GetFieldCount(), {});
    for (int column = 1; column < GetFieldCount(); ++column)
        m_defaults[column] = ReadDefault(GetField(column));
}

void CGridTableSource::Sort(int column, Qt::SortOrder order)
{
    const CGridField& field = GetField(column);
    SortInMemory(column, order, [&](const DbValue& value) {
        return field.HasLookup() ? TextOrNull(FormatCell(field, value)) : value;
    });
    m_sortedColumn = column;
}

DbValue CGridTableSource::GetValue(int row, int column) const
{
    if (m_changes && m_changes->row == row)
        return m_changes->values[column];
    return row >= 0 && row < GetRecordCount() ? CGridDataSource::GetValue(row, column) : GetDefaultValue(column);
}

void CGridTableSource::SetValue(int column, DbValue value)
{
    if (!m_changes)
    {
        Changes changes{CurrentRow()};
        for (int field = 0; field < GetFieldCount(); ++field)
            changes.values.push_back(GetValue(CurrentRow(), field));
        m_changes = std::move(changes);
    }
    m_changes->values[column] = std::move(value);
}

void CGridTableSource::Update()
{
    const bool isNew = IsAdding();
    if (const auto master = Master(); isNew && master && !master->HasCurrentRecord())
        throw VLMCommonException("Сначала выберите запись в главной таблице.");

    // The id is the stored one whatever was typed over it, or the write would land in another record.
    std::vector<DbValue> values = m_changes->values;
    if (!isNew)
        values[0] = CGridDataSource::GetValue(m_changes->row, 0);

    DbTransaction transaction(m_db);
    const auto stored = ReadRecord(Write(values, isNew));
    if (!stored)
        throw VLMCommonException("Запись не найдена. Возможно, ее удалил другой пользователь.");
    transaction.Commit();

    if (isNew)
        m_order.push_back(m_rows.Append(*stored));
    else
        m_order[m_changes->row] = m_rows.Append(*stored);
    m_changes.reset();
    RereadDefaultRecords();
}

void CGridTableSource::RereadDefaultRecords()
{
    const std::optional<int> flag = FindField("Default");
    for (int row = 0; flag && row < GetRecordCount(); ++row)
    {
        if (GetValue(row, *flag) != DbValue(true))
            continue;
        if (const auto stored = ReadRecord(GetValue(row, 0)))
            m_order[row] = m_rows.Append(*stored);
    }
}

void CGridTableSource::DeleteRecords(const std::set<qint64>& ids)
{
    std::erase_if(m_order, [&](int stored) { return ids.contains(IdOf(m_rows.Column(0).ValueAt(stored))); });
}

DbValue CGridTableSource::GetDefaultValue(int column) const
{
    return column == 0 ? NoRecordId : m_defaults[column];
}

DbValue CGridTableSource::ReadDefault(const CGridField& field) const
{
    if (!field.defaultQuery.isEmpty())
    {
        const DbRecordset row = m_db.OpenRecordset(field.defaultQuery);
        return row.IsEOF() ? DbValue() : row.GetValue("Value");
    }
    if (const auto marker = MarkerName(field.defaultText))
        return ParamIndex(*marker) || Master() ? MarkerValue(*marker) : DbValue();
    if (auto value = ParseValue(field.type, field.defaultText))
        return *std::move(value);
    return ParseCell(field, field.defaultText);
}

/// Returns the record's id.
qint64 CGridTableSource::Write(const std::vector<DbValue>& values, bool isNew)
{
    DbCommand command(m_db, isNew ? Definition().insertQuery : Definition().updateQuery);
    for (int column = 0; column < GetFieldCount(); ++column)
    {
        const std::string param = '@' + GetField(column).name.toStdString();
        if (command.HasParam(param))
            command.SetParam(param, values[column]);
    }
    const qint64 newId = command.Execute();
    return isNew && newId != 0 ? newId : IdOf(values[0]);
}

std::optional<std::vector<DbValue>> CGridTableSource::ReadRecord(const DbValue& id)
{
    const DbRecordset row = m_db.OpenRecordset(Definition().refreshQuery + " @Id", {{"@Id", id}});
    if (row.IsEOF())
        return std::nullopt;

    std::vector<DbValue> values;
    for (const CGridField& field : Fields())
        values.push_back(row.GetValue(field.name));
    return values;
}

} // namespace velmora::grid
