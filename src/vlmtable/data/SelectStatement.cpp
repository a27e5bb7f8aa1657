#include "vlmtable/data/SelectStatement.h"

#include "common/db/SqlText.h"
#include "vlmtable/data/GridField.h"

#include <algorithm>

namespace velmora::grid {
namespace {

bool IsKeyword(const SqlToken& token, QStringView keyword)
{
    return token.kind == SqlToken::Kind::Word && token.text.compare(keyword, Qt::CaseInsensitive) == 0;
}

QStringView NameOf(const SqlToken& token)
{
    return token.kind == SqlToken::Kind::QuotedName ? token.text.sliced(1).chopped(1) : token.text;
}

bool IsName(const SqlToken& token, QStringView name)
{
    return NameOf(token).compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

SelectStatement::SelectStatement(QString text)
    : m_text(std::move(text))
{
    int depth = 0;
    for (const SqlToken& token : TokenizeSql(m_text))
    {
        if (token.text == u")")
            --depth;
        if (depth == 0 && token.kind != SqlToken::Kind::Blank && token.text != u";")
            m_tokens.push_back(token);
        if (token.text == u"(")
            ++depth;
    }
}

QString SelectStatement::Spelling(const QString& column) const
{
    // An alias follows the expression that it names.
    const auto found = std::find_if(std::make_reverse_iterator(FindKeyword(u"FROM")), m_tokens.rend(),
                                    [&](const SqlToken& token) { return IsName(token, column); });
    return found == m_tokens.rend() ? column : NameOf(*found).toString();
}

QString SelectStatement::SortedBy(const CGridField& field, Qt::SortOrder order, Limit limit) const
{
    const Position limitClause = FindKeyword(u"LIMIT");
    const QString rows = WithoutOrderAndLimit();
    const QString tail =
        limitClause == m_tokens.end() || limit == Limit::Dropped ? "" : ' ' + TextBetween(limitClause, m_tokens.end());
    const bool descending = order == Qt::DescendingOrder;

    if (const QString moment = CallMomentColumn(field); !moment.isEmpty())
        return rows + " ORDER BY " + moment + (descending ? " DESC" : "") + tail;

    // Only from outside does a name mean the result column and nothing else.
    return "SELECT * FROM (" + rows + ") AS [unsorted] ORDER BY " + SqlName(field.name) +
           (field.type == DbType::Text ? " COLLATE NOCASE" : "") + (descending ? " DESC NULLS LAST" : " NULLS FIRST") +
           tail;
}

std::optional<int> SelectStatement::RowLimit() const
{
    const Position limit = FindKeyword(u"LIMIT");
    if (limit == m_tokens.end() || std::distance(limit, m_tokens.end()) != 2)
        return std::nullopt;
    bool isNumber = false;
    const int rows = std::next(limit)->text.toInt(&isNumber);
    return isNumber && rows >= 0 ? std::optional(rows) : std::nullopt;
}

QString SelectStatement::RowAfter(int count) const
{
    return "SELECT 1 FROM (" + WithoutOrderAndLimit() + ") AS [unlimited] LIMIT 1 OFFSET " + QString::number(count);
}

QString SelectStatement::RowCountUpTo(int count) const
{
    return "SELECT count(*) FROM (SELECT 1 FROM (" + WithoutOrderAndLimit() + ") AS [unlimited] LIMIT " +
           QString::number(count) + ") AS [counted]";
}

QString SelectStatement::WithoutOrderAndLimit() const
{
    return TextBetween(m_tokens.begin(), std::min(FindKeyword(u"ORDER"), FindKeyword(u"LIMIT")));
}

SelectStatement::Position SelectStatement::FindKeyword(QStringView keyword) const
{
    return std::ranges::find_if(m_tokens, [&](const SqlToken& token) { return IsKeyword(token, keyword); });
}

QString SelectStatement::TextBetween(Position first, Position last) const
{
    return first == last ? QString() : QStringView(first->text.begin(), std::prev(last)->text.end()).toString();
}

/// The `CallDateTime` beside the selected `CallDate`; empty for any other field, and when the rows are not single
/// calls.
QString SelectStatement::CallMomentColumn(const CGridField& field) const
{
    if (field.name.compare("CallDate", Qt::CaseInsensitive) != 0 || FindKeyword(u"GROUP") != m_tokens.end())
        return {};

    QString column = "[CallDateTime]";
    const Position from = FindKeyword(u"FROM");
    const Position date =
        std::find_if(m_tokens.begin(), from, [](const SqlToken& token) { return IsName(token, u"CallDate"); });
    if (date == from || date - m_tokens.begin() < 2)
        return column;
    if (IsKeyword(date[-1], u"AS"))
        return {};
    return date[-1].text == u"." ? TextBetween(date - 2, date) + column : column;
}

} // namespace velmora::grid
