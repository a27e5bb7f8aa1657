#pragma once

#include "common/db/DbAddress.h"

namespace velmora {

enum class DatePart
{
    Year,
    Month,
    Day,
    /// 1 for Monday to 7 for Sunday.
    DayOfWeek,
    Hour,
};

/// The few things that the two engines spell differently.
class SqlDialect
{
public:
    static const SqlDialect& Of(DbKind kind);

    /// The engine's declaration for ID (an auto-numbered primary key whose values are never reused), INTEGER, BIGINT,
    /// FLAG, MONEY, TEXT, DATE, TIME or DATETIME; empty for any other word.
    QString ColumnType(QStringView logicalType) const;
    /// An integer part of a date or time expression.
    QString Part(DatePart part, const QString& expression) const;
    /// The amount in whole kopecks as `ToKopecks` counts it: the noise below a millionth of a kopeck goes first, and
    /// then a half kopeck rounds away from zero. In doubles, as in the program, on either engine. For the calls stored
    /// before their kopecks were, and for the amounts that no column holds in kopecks.
    QString Kopecks(const QString& amount) const;

private:
    explicit SqlDialect(DbKind kind)
        : m_kind(kind)
    {}

    DbKind m_kind;
};

} // namespace velmora
