#pragma once

#include "common/DateTime.h"

#include <QString>

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

namespace velmora {

/// The logical type of a column, the same on both engines.
enum class DbType
{
    Integer,
    /// Any fractional number.
    Money,
    Flag,
    Date,
    Time,
    DateTime,
    Text,
};

/// A value on its way to or from the database. A flag, an enumerator and a duration in seconds are integers.
class DbValue
{
public:
    using Variant = std::variant<std::monostate, qint64, double, QString, DateTime, TimeOfDay>;

    /// NULL
    DbValue() = default;
    DbValue(std::nullopt_t) {}
    template <typename T>
    requires std::integral<T> || std::is_enum_v<T> DbValue(T value)
        : m_value(static_cast<qint64>(value))
    {}
    DbValue(double value)
        : m_value(value)
    {}
    /// An empty text is stored as the empty text; see `TextOrNull`.
    DbValue(QString value)
        : m_value(std::move(value))
    {}
    DbValue(const char* value)
        : m_value(QString::fromUtf8(value))
    {}
    DbValue(DateTime value)
        : m_value(value)
    {}
    DbValue(TimeOfDay value)
        : m_value(value)
    {}
    DbValue(seconds value)
        : m_value(qint64{value.count()})
    {}
    template <typename T>
    DbValue(const std::optional<T>& value)
        : DbValue(value ? DbValue(*value) : DbValue())
    {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    /// Null unless the value holds a T.
    template <typename T>
    const T* As() const
    {
        return std::get_if<T>(&m_value);
    }
    const Variant& Get() const { return m_value; }

    bool operator==(const DbValue&) const = default;

private:
    Variant m_value;
};

/// A value as `DbValue` holds it, but with a text left where it lies, in UTF-8.
using DbValueView = std::variant<std::monostate, qint64, double, std::string_view, DateTime, TimeOfDay>;

/// NULL for 0 and -1, the two ways to say "no reference".
inline DbValue IdOrNull(qint64 id)
{
    return id == 0 || id == -1 ? DbValue() : DbValue(id);
}

inline DbValue TextOrNull(const QString& text)
{
    return text.isEmpty() ? DbValue() : DbValue(text);
}

/// A value for a parameter, which is named with its "@" and in any case.
struct DbParam
{
    std::string_view name;
    DbValue value;
};
using DbParams = std::initializer_list<DbParam>;

} // namespace velmora
