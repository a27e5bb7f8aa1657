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

    // Rows of equal values keep the statement's own order, so that the order is the same on either database and
    // after every refresh; calls of one moment follow the chosen direction.
    if (const QString moment = CallMomentColumn(field); !moment.isEmpty())
    {
        QString terms = moment + (descending ? " DESC" : "");
        for (const QString& term : OwnOrderWithinMoment(moment, order))
            terms += ", " + term;
        return rows + " ORDER BY " + terms + tail;
    }

    // Only from outside does a name mean the result column and nothing else.
    QString terms = SqlName(field.name) + (field.type == DbType::Text ? " COLLATE NOCASE" : "") +
                    (descending ? " DESC NULLS LAST" : " NULLS FIRST");
    for (const QString& term : OwnOrderOfResultColumns())
        terms += ", " + term;
    return "SELECT * FROM (" + rows + ") AS [unsorted] ORDER BY " + terms + tail;
}

/// The terms of the statement's own order, each from its first token to the one after its last.
std::vector<std::pair<SelectStatement::Position, SelectStatement::Position>> SelectStatement::OwnOrderTerms() const
{
    std::vector<std::pair<Position, Position>> terms;
    const Position order = FindKeyword(u"ORDER");
    if (order == m_tokens.end() || std::next(order) == m_tokens.end())
        return terms;
    const Position end = std::max(order + 2, FindKeyword(u"LIMIT"));
    for (Position term = order + 2; term < end;)
    {
        const Position termEnd = std::find_if(term, end, [](const SqlToken& token) { return token.text == u","; });
        terms.emplace_back(term, termEnd);
        term = termEnd == end ? end : termEnd + 1;
    }
    return terms;
}

/// The terms of the statement's own order that can tell calls of one `moment` apart, each in the given direction: all
/// but the moment itself and the call's date and time, which are its parts.
QStringList SelectStatement::OwnOrderWithinMoment(const QString& moment, Qt::SortOrder order) const
{
    const QString qualifier = moment.chopped(QStringView(u"[CallDateTime]").size());
    QStringList terms;
    for (const auto& [term, termEnd] : OwnOrderTerms())
    {
        // expression [ASC | DESC] [NULLS FIRST | LAST]
        const Position nulls = termEnd - term >= 3 && IsKeyword(termEnd[-2], u"NULLS") ? termEnd - 2 : termEnd;
        Position expressionEnd = nulls;
        if (expressionEnd - term >= 2 &&
            (IsKeyword(expressionEnd[-1], u"ASC") || IsKeyword(expressionEnd[-1], u"DESC")))
            --expressionEnd;

        // [qualifier .] name
        const bool isQualified = expressionEnd - term == 3 && term[1].text == u".";
        const bool isColumn = expressionEnd - term == 1 || isQualified;
        const SqlToken& name = expressionEnd[-1];
        const bool isMomentPart =
            isColumn && (IsName(name, u"CallDate") || IsName(name, u"CallTime") || IsName(name, u"CallDateTime")) &&
            (!isQualified || TextBetween(term, term + 2).compare(qualifier, Qt::CaseInsensitive) == 0);
        if (isMomentPart)
            continue;
        terms.push_back(TextBetween(term, expressionEnd) + (order == Qt::DescendingOrder ? " DESC" : "") +
                        (nulls == termEnd ? "" : ' ' + TextBetween(nulls, termEnd)));
    }
    return terms;
}

/// The terms of the statement's own order as they are spelled outside it, as far as each names a result column: a
/// column that the select list ends an item with, however qualified, or a column's number.
QStringList SelectStatement::OwnOrderOfResultColumns() const
{
    QStringList terms;
    for (const auto& [term, termEnd] : OwnOrderTerms())
    {
        // [qualifier .] name, then words such as COLLATE NOCASE, DESC, NULLS FIRST.
        Position name = term;
        if (std::distance(term, termEnd) >= 3 && term[1].text == u".")
            name = term + 2;
        const bool isNumber = name == term && term->kind == SqlToken::Kind::Word && !term->text.isEmpty() &&
                              std::ranges::all_of(term->text, [](QChar c) { return c >= u'0' && c <= u'9'; });
        const bool isModifiers = std::all_of(name + 1, termEnd, [](const SqlToken& token) {
            return token.kind == SqlToken::Kind::Word || token.kind == SqlToken::Kind::QuotedName;
        });
        if (name >= termEnd || !isModifiers || (!isNumber && !IsResultColumn(*name)))
            break;
        const QString modifiers = TextBetween(name + 1, termEnd);
        terms.push_back((isNumber ? name->text.toString() : SqlName(NameOf(*name).toString())) +
                        (modifiers.isEmpty() ? "" : ' ' + modifiers));
    }
    return terms;
}

bool SelectStatement::IsResultColumn(const SqlToken& name) const
{
    const Position from = FindKeyword(u"FROM");
    for (Position token = m_tokens.begin(); token != from; ++token)
    {
        const Position next = std::next(token);
        if (IsName(*token, NameOf(name)) && (next == from || next->text == u","))
            return true;
    }
    return false;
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
