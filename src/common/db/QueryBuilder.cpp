#include "common/db/QueryBuilder.h"

#include "common/db/SqlText.h"

namespace velmora {

QueryBuilder::QueryBuilder(QString mainTable, QString selectList, int maxRows)
    : m_mainTable(std::move(mainTable))
    , m_selectList(std::move(selectList))
    , m_from(m_mainTable)
    , m_maxRows(maxRows)
{}

void QueryBuilder::AddWhere(const QString& condition)
{
    m_conditions << condition;
}

void QueryBuilder::AddWhereEquals(const QString& column, qint64 value, const QString& table)
{
    AddWhere(Qualified(column, table) + " = " + SqlLiteral(value));
}

void QueryBuilder::AddWhereLike(const QString& column, const QString& text)
{
    if (const QString wanted = text.trimmed(); !wanted.isEmpty())
        AddWhere(SqlContains(Qualified(column), wanted));
}

void QueryBuilder::AddJoin(const QString& kind, const QString& table, const QString& column, const QString& mainColumn,
                           const QString& comparison)
{
    m_from += QString(" %1 JOIN %2 ON %3 %4 %5")
                  .arg(kind, table, Qualified(column, table), comparison, Qualified(mainColumn));
}

void QueryBuilder::AddOrderBy(const QString& column, const QString& table, Qt::SortOrder order)
{
    m_order << Qualified(column, table) + (order == Qt::AscendingOrder ? " ASC" : " DESC");
}

QString QueryBuilder::GetSql() const
{
    QString sql = "SELECT " + m_selectList + " FROM " + m_from;
    sql += " WHERE " + (m_conditions.isEmpty() ? "1=1" : m_conditions.join(" AND "));
    if (!m_order.isEmpty())
        sql += " ORDER BY " + m_order.join(u',');
    if (m_maxRows > 0)
        sql += " LIMIT " + SqlLiteral(m_maxRows);
    return sql;
}

QString QueryBuilder::Qualified(const QString& column, const QString& table) const
{
    return (table.isEmpty() ? m_mainTable : table) + u'.' + column;
}

} // namespace velmora
