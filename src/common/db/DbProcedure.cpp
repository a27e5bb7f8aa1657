#include "common/db/DbProcedure.h"

#include "common/db/DbException.h"
#include "common/db/SqlTokenizer.h"

#include <algorithm>
#include <atomic>

namespace velmora {

DbProcedure::DbProcedure(QString title, QStringView sql, DbKind kind)
    : m_title(std::move(title))
{
    for (const QString& statement : SplitSqlStatements(sql))
        m_statements.push_back(Translate(statement, kind));
    m_returnValueIndex = FindParam("@RETURN_VALUE");
}

void DbProcedure::SetPlan(DbPlan plan)
{
    for (DbStatement& statement : m_statements)
        statement.plan = plan;
}

DbStatement DbProcedure::Translate(QStringView sql, DbKind kind)
{
    static std::atomic<quint64> lastId;
    DbStatement statement{.id = ++lastId};
    QStringView firstWord;
    QString spelled;
    for (const SqlToken& token : TokenizeSql(sql))
    {
        if (token.kind == SqlToken::Kind::Word && firstWord.isEmpty())
            firstWord = token.text;

        if (token.kind == SqlToken::Kind::Parameter)
        {
            const std::size_t index = DeclareParam(token.text);
            auto placeholder = std::ranges::find(statement.parameters, index);
            if (placeholder == statement.parameters.end())
                placeholder = statement.parameters.insert(placeholder, index);
            spelled += kind == DbKind::Sqlite ? u'?' : u'$';
            spelled += QString::number(placeholder - statement.parameters.begin() + 1);
        }
        else if (kind == DbKind::Postgres && token.kind == SqlToken::Kind::QuotedName && token.text.front() == u'[')
        {
            // The server folds bare names to lower case, so quoted ones are folded too.
            spelled += u'"' + token.text.sliced(1).chopped(1).toString().toLower().replace(u'"', "\"\"") + u'"';
        }
        else
        {
            spelled += token.text;
        }
    }
    statement.sql = spelled.toUtf8();
    statement.isSelect = firstWord.compare(u"SELECT", Qt::CaseInsensitive) == 0;
    return statement;
}

std::size_t DbProcedure::DeclareParam(QStringView name)
{
    std::string text = name.toUtf8().toStdString();
    if (const auto known = FindParam(text))
        return *known;
    m_parameters.push_back(std::move(text));
    return m_parameters.size() - 1;
}

std::optional<std::size_t> DbProcedure::FindParam(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_parameters, [name](const std::string& each) {
        return each.size() == name.size() && qstrnicmp(each.data(), name.data(), name.size()) == 0;
    });
    if (found == m_parameters.end())
        return std::nullopt;
    return found - m_parameters.begin();
}

std::size_t DbProcedure::ParamIndex(std::string_view name) const
{
    if (const auto index = FindParam(name))
        return *index;
    throw DbException(QString("Неизвестный параметр %1: %2").arg(QString::fromUtf8(name), m_title));
}

std::vector<DbValue> DbProcedure::Bind(DbParams params) const
{
    std::vector<DbValue> values(m_parameters.size());
    for (const auto& [name, value] : params)
        values[ParamIndex(name)] = value;
    return values;
}

} // namespace velmora
