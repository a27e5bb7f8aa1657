#pragma once

#include <QStringList>

namespace velmora {

/// Assembles a simple SELECT. Tables, columns and conditions go in as they are written, so bracket them yourself; an
/// empty `table` means the main one.
class QueryBuilder
{
public:
    QueryBuilder(QString mainTable, QString selectList, int maxRows = 0);

    /// Joined by AND without parentheses: a condition with an OR brings its own.
    void AddWhere(const QString& condition);
    void AddWhereEquals(const QString& column, qint64 value, const QString& table = {});
    /// The column contains the trimmed text, ignoring case. A blank text adds nothing.
    void AddWhereLike(const QString& column, const QString& text);
    void AddJoin(const QString& kind, const QString& table, const QString& column, const QString& mainColumn,
                 const QString& comparison = "=");
    void AddOrderBy(const QString& column, const QString& table = {}, Qt::SortOrder order = Qt::AscendingOrder);

    bool HasConditions() const { return !m_conditions.isEmpty(); }
    QString GetSql() const;

private:
    QString Qualified(const QString& column, const QString& table = {}) const;

    QString m_mainTable;
    QString m_selectList;
    QString m_from;
    QStringList m_conditions;
    QStringList m_order;
    int m_maxRows;
};

} // namespace velmora
