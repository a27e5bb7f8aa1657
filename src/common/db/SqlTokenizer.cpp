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
    // The body of a trigger holds statements of its own, up to the END of its BEGIN; a CASE inside ends with END too.
    int words = 0;
    bool isTrigger = false;
    int openBlocks = 0;
    const auto finish = [&] {
        if (!current.isEmpty())
            statements << std::exchange(current, {}).toString();
        words = openBlocks = 0;
        isTrigger = false;
    };

    for (const SqlToken& token : TokenizeSql(sql))
    {
        if (token.kind == SqlToken::Kind::Word)
        {
            const auto is = [&token](QStringView keyword) {
                return token.text.compare(keyword, Qt::CaseInsensitive) == 0;
            };
            // CREATE [TEMP] TRIGGER
            if (++words <= 3 && is(u"TRIGGER") && current.startsWith(u"CREATE", Qt::CaseInsensitive))
                isTrigger = true;
            else if (isTrigger && (is(u"BEGIN") || is(u"CASE")))
                ++openBlocks;
            else if (isTrigger && is(u"END"))
                --openBlocks;
        }

        if (token.kind == SqlToken::Kind::Symbol && token.text == u';' && openBlocks <= 0)
            finish();
        else if (token.kind != SqlToken::Kind::Blank)
            current = QStringView(current.isEmpty() ? token.text.begin() : current.begin(), token.text.end());
    }
    finish();
    return statements;
}

} // namespace velmora
