#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace velmora {

struct SqlToken
{
    enum class Kind
    {
        /// White space or a comment.
        Blank,
        /// A keyword, a bare name or digits.
        Word,
        /// [name] or "name"
        QuotedName,
        /// 'text'
        String,
        /// @Name
        Parameter,
        /// Any other single character.
        Symbol,
    };

    Kind kind;
    /// A view into the tokenized text, quotes included.
    QStringView text;
};

/// Cuts SQL into tokens that together are the whole text. Throws DbException for an unclosed quote or comment.
std::vector<SqlToken> TokenizeSql(QStringView sql);
/// The statements between semicolons, trimmed, with the body of a CREATE TRIGGER kept in its statement; those of
/// blanks and comments alone are left out.
QStringList SplitSqlStatements(QStringView sql);

} // namespace velmora
