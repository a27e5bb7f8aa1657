#include "common/db/DbRecordset.h"

#include "common/db/DbBackend.h"
#include "common/db/DbException.h"
#include "common/db/StoredForm.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace velmora {

namespace {

DbException Unconvertible(const QString& column)
{
    return DbException(QString("Значение столбца %1 имеет неподходящий тип.").arg(column));
}

int FindColumn(const std::vector<DbColumn>& columns, QAnyStringView name)
{
    const auto found = std::ranges::find_if(columns, [name](const DbColumn& each) {
        return QAnyStringView::compare(each.name, name, Qt::CaseInsensitive) == 0;
    });
    return found == columns.end() ? -1 : static_cast<int>(found - columns.begin());
}

template <typename Number>
Number NumberAt(const DbCursor& cursor, int column, Number ifNull)
{
    const DbCell cell = cursor.Cell(column);
    if (const auto* integer = std::get_if<qint64>(&cell))
        return static_cast<Number>(*integer);
    if (const auto* real = std::get_if<double>(&cell))
        return static_cast<Number>(*real);

    const auto* text = std::get_if<std::string_view>(&cell);
    if (!text)
        return ifNull;
    Number number{};
    const auto [end, error] = std::from_chars(text->begin(), text->end(), number);
    if (error != std::errc() || end != text->end())
        throw Unconvertible(cursor.Columns()[column].name);
    return number;
}

int IntAt(const DbCursor& cursor, int column, qint64 ifNull)
{
    const qint64 value = NumberAt(cursor, column, ifNull);
    if (!std::in_range<int>(value))
        throw Unconvertible(cursor.Columns()[column].name);
    return static_cast<int>(value);
}

template <typename Moment>
Moment MomentAt(const DbCursor& cursor, int column, std::optional<Moment> (*parse)(std::string_view), Moment ifNull)
{
    const DbCell cell = cursor.Cell(column);
    if (std::holds_alternative<std::monostate>(cell))
        return ifNull;
    if (const auto* text = std::get_if<std::string_view>(&cell))
    {
        if (const auto moment = parse(*text))
            return *moment;
    }
    throw Unconvertible(cursor.Columns()[column].name);
}

DbValueView ViewOf(const DbCell& cell, std::optional<DbType> type)
{
    if (const auto* integer = std::get_if<qint64>(&cell))
        return type == DbType::Money ? DbValueView(static_cast<double>(*integer)) : DbValueView(*integer);
    if (const auto* real = std::get_if<double>(&cell))
        return *real;

    const auto* text = std::get_if<std::string_view>(&cell);
    if (!text)
        return {};
    // SQLite lets any column hold any text; one that is no date or time comes out as it is.
    if (type == DbType::Date || type == DbType::DateTime)
    {
        if (const auto moment = ParseStoredDateTime(*text))
            return *moment;
    }
    else if (type == DbType::Time)
    {
        if (const auto time = ParseStoredTime(*text))
            return *time;
    }
    return *text;
}

} // namespace

DbRecordset::DbRecordset(std::unique_ptr<DbCursor> cursor)
    : m_cursor(std::move(cursor))
    , m_atEnd(!m_cursor->Next())
{}

DbRecordset::DbRecordset(DbRecordset&&) noexcept = default;
DbRecordset& DbRecordset::operator=(DbRecordset&&) noexcept = default;
DbRecordset::~DbRecordset() = default;

void DbRecordset::MoveNext()
{
    // A failure to fetch leaves it at the end.
    if (!std::exchange(m_atEnd, true))
        m_atEnd = !m_cursor->Next();
}

qint64 DbRecordset::GetRecordCount() const
{
    return m_cursor->RowCount();
}

int DbRecordset::GetFieldCount() const
{
    return static_cast<int>(m_cursor->Columns().size());
}

QString DbRecordset::GetFieldName(int index) const
{
    return m_cursor->Columns()[GetFieldIndex(index)].name;
}

DbType DbRecordset::GetFieldType(DbField field) const
{
    return m_cursor->Columns()[GetFieldIndex(field)].type.value_or(DbType::Text);
}

bool DbRecordset::HasField(QAnyStringView name) const
{
    return FindColumn(m_cursor->Columns(), name) >= 0;
}

int DbRecordset::GetFieldIndex(DbField field) const
{
    const auto* name = std::get_if<QAnyStringView>(&field.m_field);
    const int index = name ? FindColumn(m_cursor->Columns(), *name) : std::get<int>(field.m_field);
    if (index < 0 || index >= GetFieldCount())
        throw DbException(
            QString("В результате запроса нет столбца %1.").arg(name ? name->toString() : QString::number(index)));
    return index;
}

int DbRecordset::CellIndex(DbField field) const
{
    if (m_atEnd)
        throw DbException("В результате запроса больше нет строк.");
    return GetFieldIndex(field);
}

bool DbRecordset::IsNull(DbField field) const
{
    return std::holds_alternative<std::monostate>(m_cursor->Cell(CellIndex(field)));
}

int DbRecordset::GetInt(DbField field) const
{
    return IntAt(*m_cursor, CellIndex(field), -1);
}

qint64 DbRecordset::GetInt64(DbField field) const
{
    return NumberAt<qint64>(*m_cursor, CellIndex(field), -1);
}

double DbRecordset::GetDouble(DbField field) const
{
    return NumberAt(*m_cursor, CellIndex(field), -1.0);
}

int DbRecordset::GetIntOrZero(DbField field) const
{
    return IntAt(*m_cursor, CellIndex(field), 0);
}

double DbRecordset::GetDoubleOrZero(DbField field) const
{
    return NumberAt(*m_cursor, CellIndex(field), 0.0);
}

bool DbRecordset::GetBool(DbField field) const
{
    return NumberAt<qint64>(*m_cursor, CellIndex(field), 0) != 0;
}

QString DbRecordset::GetString(DbField field) const
{
    const int index = CellIndex(field);
    const DbCell cell = m_cursor->Cell(index);
    if (std::holds_alternative<std::monostate>(cell))
        return {};

    const DbColumn& column = m_cursor->Columns()[index];
    const auto* text = std::get_if<std::string_view>(&cell);
    if (!text || (column.declared && column.type != DbType::Text))
        return "invalid type";
    return QString::fromUtf8(*text);
}

DateTime DbRecordset::GetDateTime(DbField field) const
{
    return MomentAt(*m_cursor, CellIndex(field), ParseStoredDateTime, DayZero);
}

TimeOfDay DbRecordset::GetTime(DbField field) const
{
    return MomentAt(*m_cursor, CellIndex(field), ParseStoredTime, TimeOfDay{});
}

DbValue DbRecordset::GetValue(DbField field) const
{
    return std::visit(
        []<typename View>(const View& value) -> DbValue {
            if constexpr (std::is_same_v<View, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<View, std::string_view>)
                return QString::fromUtf8(value);
            else
                return value;
        },
        GetValueView(field));
}

DbValueView DbRecordset::GetValueView(DbField field) const
{
    const int index = CellIndex(field);
    return ViewOf(m_cursor->Cell(index), m_cursor->Columns()[index].type);
}

void DbRecordset::GetValueViews(std::span<DbValueView> values) const
{
    if (m_atEnd)
        throw DbException("В результате запроса больше нет строк.");
    const std::vector<DbColumn>& columns = m_cursor->Columns();
    if (values.size() != columns.size())
        throw DbException(QString("В результате запроса %1 столбцов, а не %2.").arg(columns.size()).arg(values.size()));
    // The type of a computed column may still change from row to row, so it is read each time.
    std::array<DbCell, 64> cells;
    for (std::size_t first = 0; first < values.size(); first += cells.size())
    {
        const std::span<DbCell> some = std::span(cells).first(std::min(cells.size(), values.size() - first));
        m_cursor->Cells(static_cast<int>(first), some);
        for (std::size_t column = first; const DbCell& cell : some)
        {
            values[column] = ViewOf(cell, columns[column].type);
            ++column;
        }
    }
}

std::string_view DbRecordset::GetUtf8(DbField field) const
{
    const DbCell cell = m_cursor->Cell(CellIndex(field));
    const auto* text = std::get_if<std::string_view>(&cell);
    return text ? *text : std::string_view();
}

} // namespace velmora
