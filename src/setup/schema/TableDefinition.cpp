#include "setup/schema/TableDefinition.h"

#include "common/db/SqlDialect.h"
#include "common/db/SqlText.h"
#include "common/db/SqlTokenizer.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::setup {
namespace {

constexpr const char* IdType = "ID";

/// The comma-separated items inside the outermost parentheses.
QStringList ListItems(const QString& sql)
{
    QStringList items{QString()};
    int depth = 0;
    for (const SqlToken& token : TokenizeSql(sql))
    {
        if (token.text == u")")
            --depth;
        if (depth == 1 && token.text == u",")
            items.emplace_back();
        else if (depth > 0)
            items.back() += token.text;
        if (token.text == u"(")
            ++depth;
    }
    return items;
}

} // namespace

TableDefinition::TableDefinition(SchemaStatement statement)
    : m_statement(std::move(statement))
{
    static const QRegularExpression columnForm(R"(^ ?(\[\w+\]) (\w+)(.*)$)");
    for (const QString& item : ListItems(m_statement.sql))
    {
        const QRegularExpressionMatch match = columnForm.match(item);
        if (!match.hasMatch())
            m_constraints << item;
        else if (SqlDialect::Of(DbKind::Sqlite).ColumnType(match.capturedView(2)).isEmpty())
            throw m_statement.Error(QString("неизвестный тип столбца %1").arg(match.captured(1)));
        else
            m_columns.push_back({match.captured(1), match.captured(2), match.captured(3)});
    }
}

QString TableDefinition::CreateSql(const SqlDialect& dialect) const
{
    QStringList items;
    for (const Column& column : m_columns)
        items << column.name + ' ' + dialect.ColumnType(column.type) + column.constraints;
    return QString("CREATE TABLE %1 (%2)").arg(SqlName(m_statement.name), (items + m_constraints).join(", "));
}

bool TableDefinition::HasId() const
{
    return std::ranges::any_of(m_columns,
                               [](const Column& column) { return column.name == "[Id]" && column.type == IdType; });
}

std::vector<SchemaStatement> TableDefinition::PlainProcedures() const
{
    if (!HasId())
        return {};

    QStringList names, values, assignments;
    for (const Column& column : m_columns)
    {
        if (!column.IsWritable())
            continue;
        names << column.name;
        values << column.Value();
        // A row stays with the operation that made it.
        if (column.name != "[OperationId]")
            assignments << column.name + " = " + column.Value();
    }

    const auto procedure = [this](const char* prefix, const QString& sql) {
        return SchemaStatement{SchemaStatement::Kind::Procedure, prefix + m_statement.name, sql, m_statement.place};
    };
    const QString table = SqlName(m_statement.name);
    return {
        procedure(
            "p_ins_",
            QString("INSERT INTO %1 (%2) VALUES (%3) RETURNING [Id]").arg(table, names.join(", "), values.join(", "))),
        procedure("p_upd_", QString("UPDATE %1 SET %2 WHERE [Id] = @Id").arg(table, assignments.join(", "))),
        procedure("p_del_", QString("DELETE FROM %1 WHERE [Id] = @Id").arg(table)),
    };
}

std::vector<DatedColumn> TableDefinition::DatedColumns() const
{
    static const std::pair<QStringView, DbType> datedTypes[] = {
        {u"DATE", DbType::Date}, {u"TIME", DbType::Time}, {u"DATETIME", DbType::DateTime}};
    std::vector<DatedColumn> columns;
    for (const Column& column : m_columns)
    {
        const auto dated = std::ranges::find(datedTypes, column.type, &std::pair<QStringView, DbType>::first);
        if (dated != std::end(datedTypes))
            columns.push_back({column.name.mid(1).chopped(1), dated->second});
    }
    return columns;
}

bool TableDefinition::Column::IsWritable() const
{
    return type != IdType && !constraints.contains("GENERATED ALWAYS");
}

QString TableDefinition::Column::Value() const
{
    static const QRegularExpression requiredWithDefault(R"(NOT NULL DEFAULT ('(?:[^']|'')*'|\S+))");
    const QString parameter = '@' + name.mid(1).chopped(1);
    const QRegularExpressionMatch match = requiredWithDefault.match(constraints);
    return match.hasMatch() ? QString("COALESCE(%1, %2)").arg(parameter, match.captured(1)) : parameter;
}

} // namespace velmora::setup
