#pragma once

#include "common/db/DbValue.h"

#include <iterator>
#include <memory>
#include <span>
#include <string_view>

namespace velmora {

class DbCursor;

enum class DbFetch
{
    /// Every row is read at once: the count is known and the connection is free.
    Whole,
    /// Rows are read as they are asked for, in flat memory. Read to the end before writing through the connection.
    Stream,
};

/// A column, by position or by name in any case.
class DbField
{
public:
    DbField(int index)
        : m_field(index)
    {}
    DbField(const char* name)
        : m_field(QAnyStringView(name))
    {}
    DbField(const QString& name)
        : m_field(QAnyStringView(name))
    {}

private:
    friend class DbRecordset;
    std::variant<int, QAnyStringView> m_field;
};

/// The rows of a query, read forward. It stands on its first row, and is its own range:
///
///     for (const DbRecordset& row : db.OpenRecordset("SELECT [Id], [Name] FROM [trunk]"))
///         names[row.GetInt("Id")] = row.GetString("Name");
///
/// An unknown column, a read past the end and a value that can't be converted throw DbException.
class DbRecordset
{
public:
    explicit DbRecordset(std::unique_ptr<DbCursor> cursor);
    DbRecordset(DbRecordset&&) noexcept;
    DbRecordset& operator=(DbRecordset&&) noexcept;
    ~DbRecordset();

    bool IsEOF() const { return m_atEnd; }
    void MoveNext();
    /// -1 while streaming.
    qint64 GetRecordCount() const;

    int GetFieldCount() const;
    /// PostgreSQL gives names in lower case.
    QString GetFieldName(int index) const;
    /// SQLite learns the type of a computed column from its values: while streaming, from those read so far.
    DbType GetFieldType(DbField field) const;
    bool HasField(QAnyStringView name) const;
    int GetFieldIndex(DbField field) const;

    bool IsNull(DbField field) const;
    /// NULL gives -1.
    int GetInt(DbField field) const;
    qint64 GetInt64(DbField field) const;
    double GetDouble(DbField field) const;
    /// NULL gives 0.
    int GetIntOrZero(DbField field) const;
    double GetDoubleOrZero(DbField field) const;
    /// NULL gives false.
    bool GetBool(DbField field) const;
    /// NULL gives the empty text, and a column that is not a text "invalid type".
    QString GetString(DbField field) const;
    /// NULL gives `DayZero`, and midnight.
    DateTime GetDateTime(DbField field) const;
    TimeOfDay GetTime(DbField field) const;
    /// The value as its column's logical type.
    DbValue GetValue(DbField field) const;
    /// The same, with a text as its bytes, valid until `MoveNext`.
    DbValueView GetValueView(DbField field) const;
    /// `GetValueView` of every column, in `values`, which has room for one a column. Reads a row without a copy.
    void GetValueViews(std::span<DbValueView> values) const;
    /// The bytes of a text without a copy, valid until `MoveNext`; empty for NULL and for numbers.
    std::string_view GetUtf8(DbField field) const;

    struct Iterator
    {
        DbRecordset* rows;

        const DbRecordset& operator*() const { return *rows; }
        void operator++() { rows->MoveNext(); }
        bool operator==(std::default_sentinel_t) const { return rows->IsEOF(); }
    };
    Iterator begin() { return {this}; }
    std::default_sentinel_t end() const { return {}; }

private:
    int CellIndex(DbField field) const;

    std::unique_ptr<DbCursor> m_cursor;
    bool m_atEnd;
};

} // namespace velmora
