#include "common/db/SqlTokenizer.h"

#include "common/db/DbException.h"

#include <algorithm>

namespace velmora {

namespace {

bool IsWordCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

template <typename Predicate>
qsizetype EndOfRun(QStringView sql, qsizetype from, Predicate belongs)
{
    return std::find_if_not(sql.begin() + from, sql.end(), belongs) - sql.begin();
}

qsizetype EndAfter(QStringView sql, qsizetype from, QStringView closing)
{
    const qsizetype place = sql.indexOf(closing, from);
    if (place < 0)
        throw DbException(QString("В запросе не хватает закрывающего %1: %2").arg(closing, sql.left(200)));
    return place + closing.size();
}

/// A doubled quote stands for itself.
qsizetype EndOfQuoted(QStringView sql)
{
    const QStringView quote = sql.first(1);
    qsizetype end = EndAfter(sql, 1, quote);
    while (sql.sliced(end).startsWith(quote))
        end = EndAfter(sql, end + 1, quote);
    return end;
}

SqlToken FirstToken(QStringView sql)
{
    using enum SqlToken::Kind;
    const QChar first = sql.front();
    if (first.isSpace())
        return {Blank, sql.first(EndOfRun(sql, 1, [](QChar each) { return each.isSpace(); }))};
    if (sql.startsWith(u"--"))
        return {Blank, sql.first(EndOfRun(sql, 2, [](QChar each) { return each != u'\n'; }))};
    if (sql.startsWith(u"/*"))
        return {Blank, sql.first(EndAfter(sql, 2, u"*/"))};
    if (first == u'\'')
        return {String, sql.first(EndOfQuoted(sql))};
    if (first == u'"')
        return {QuotedName, sql.first(EndOfQuoted(sql))};
    if (first == u'[')
        return {QuotedName, sql.first(EndAfter(sql, 1, u"]"))};
    if (first == u'@' && sql.size() > 1 && IsWordCharacter(sql[1]))
        return {Parameter, sql.first(EndOfRun(sql, 1, IsWordCharacter))};
    if (IsWordCharacter(first))
        return {Word, sql.first(EndOfRun(sql, 1, IsWordCharacter))};
    return {Symbol, sql.first(1)};
}

} // namespace

std::vector<SqlToken> TokenizeSql(QStringView sql)
{
    std::vector<SqlToken> tokens;
    for (; !sql.isEmpty(); sql = sql.sliced(tokens.back().text.size()))
        tokens.push_back(FirstToken(sql));
    return tokens;
}

QStringList SplitSqlStatements(QStringView sql)
{
    QStringList statements;
    QStringView current;
    const auto finish = [&] {
        if (!current.isEmpty())
            statements << std::exchange(current, {}).toString();
    };

    for (const SqlToken& token : TokenizeSql(sql))
    {
        if (token.kind == SqlToken::Kind::Symbol && token.text == u';')
            finish();
        else if (token.kind != SqlToken::Kind::Blank)
            current = QStringView(current.isEmpty() ? token.text.begin() : current.begin(), token.text.end());
    }
    finish();
    return statements;
}

} // namespace velmora
