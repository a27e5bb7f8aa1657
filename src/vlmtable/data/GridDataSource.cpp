#include "vlmtable/data/GridDataSource.h"

#include "common/Exception.h"
#include "common/db/DbConnection.h"
#include "vlmtable/GridHost.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/data/Markers.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <unordered_map>

namespace velmora::grid {
namespace {

std::optional<int> IndexOf(const std::vector<CGridField>& fields, const std::function<bool(const CGridField&)>& matches)
{
    const auto found = std::ranges::find_if(fields, matches);
    return found == fields.end() ? std::nullopt : std::optional(static_cast<int>(found - fields.begin()));
}

/// Orders NULL, then numbers and dates, then texts in any case.
using SortKey = std::variant<std::monostate, long double, QString>;

SortKey SortKeyOf(const DbValue& value)
{
    if (const auto* text = value.As<QString>())
        return text->toLower().replace(u'ё', u'е');
    if (const auto* integer = value.As<qint64>())
        return static_cast<long double>(*integer);
    return value.IsNull() ? SortKey() : static_cast<long double>(*AsNumber(value));
}

} // namespace

CGridDataSource::CGridDataSource(DbConnection& db, CGridTableDef definition)
    : m_db(db)
    , m_definition(std::move(definition))
{}

void CGridDataSource::SetParams(GridParams params)
{
    m_params = std::move(params);
    m_hostSelect.reset();
    m_sortedColumn.reset();
}

void CGridDataSource::SetQuery(QString select)
{
    m_hostSelect = std::move(select);
    m_sortedColumn.reset();
}

void CGridDataSource::LoadChoices(int column, bool again)
{
    CGridField& field = m_fields[column];
    if (!field.HasLookup())
        return;
    const QString select = SubstituteParams(field.lookup);
    if (again || select != field.choices.Select())
        field.choices = LookupChoices(m_db, select);
}

std::optional<int> CGridDataSource::FindField(const QString& name) const
{
    return IndexOf(m_fields,
                   [&](const CGridField& field) { return field.name.compare(name, Qt::CaseInsensitive) == 0; });
}

std::optional<int> CGridDataSource::FindTitle(const QString& displayName) const
{
    return IndexOf(m_fields, [&](const CGridField& field) { return field.displayName == displayName; });
}

DbValue CGridDataSource::GetValue(int row, int column) const
{
    return row >= 0 && row < GetRecordCount() ? m_rows.Column(column).ValueAt(m_order[row]) : DbValue();
}

QString CGridDataSource::GetText(int row, int column) const
{
    return FormatCell(m_fields[column], GetValue(row, column));
}

std::optional<int> CGridDataSource::FindRecord(const DbValue& id) const
{
    for (int row = 0; row < GetRecordCount(); ++row)
    {
        if (GetValue(row, 0) == id)
            return row;
    }
    return std::nullopt;
}

DbValue CGridDataSource::GetValueByName(const QString& name) const
{
    const auto column = FindField(name);
    if (!column)
        throw VLMCommonException(QString("В таблице '%1' нет поля '%2'.").arg(m_definition.name, name));
    return GetValue(m_currentRow, *column);
}

QString CGridDataSource::SelectText() const
{
    return m_hostSelect ? *m_hostSelect : SubstituteParams(m_definition.selectQuery);
}

DbValue CGridDataSource::MarkerValue(const QString& name) const
{
    if (const auto param = ParamIndex(name))
        return m_params[*param];
    const auto master = Master();
    return master && master->GetFieldCount() > 0 ? master->GetValueByName(name) : NoRecordId;
}

QString CGridDataSource::SubstituteParams(const QString& sql) const
{
    return SubstituteMarkers(sql, [this](const QString& name) { return MarkerValue(name); });
}

void CGridDataSource::SortInMemory(int column, Qt::SortOrder order, const std::function<DbValue(DbValue)>& sortsAs)
{
    const ValueColumn& values = m_rows.Column(column);
    std::unordered_map<ValueColumn::Cell, SortKey> keyOfCell;
    std::vector<const SortKey*> keys(m_rows.RowCount());
    for (const int stored : m_order)
    {
        const auto [entry, isNew] = keyOfCell.try_emplace(values.CellAt(stored));
        if (isNew)
            entry->second = SortKeyOf(sortsAs(values.ValueAt(stored)));
        keys[stored] = &entry->second;
    }
    std::ranges::stable_sort(m_order, [&](int first, int second) {
        return order == Qt::AscendingOrder ? *keys[first] < *keys[second] : *keys[second] < *keys[first];
    });
}

void CGridDataSource::DropRows()
{
    m_order.clear();
    m_rows = RowStore();
}

void CGridDataSource::ReadRows(const QString& select, std::optional<int> rowLimit)
{
    DbRecordset result = m_db.OpenRecordset(select, {}, DbFetch::Stream);
    // The old rows stay while the statement can fail as a whole (a sort by a column that is gone keeps them). Once
    // it yields a row they make room for the new ones; their memory goes back to the system, since it was packed on
    // other threads, whose heaps the new rows need not reuse. A failure after that leaves no rows.
    RowStore rows(result, rowLimit, [this] {
        DropRows();
        malloc_trim(0);
    });

    QStringList columnNames;
    for (int column = 0; column < result.GetFieldCount(); ++column)
        columnNames << result.GetFieldName(column);
    if (columnNames != m_columnNames)
    {
        static std::atomic<quint64> lastGeneration;
        m_fields = LoadFields(m_db, m_definition.name, columnNames, select);
        m_fieldsGeneration = ++lastGeneration;
        m_columnNames = columnNames;
    }
    for (int column = 0; column < GetFieldCount(); ++column)
        m_fields[column].type = result.GetFieldType(column);

    m_rows = std::move(rows);
    m_order.resize(m_rows.RowCount());
    std::iota(m_order.begin(), m_order.end(), 0);
    ++m_rowsReadCount;
}

} // namespace velmora::grid
