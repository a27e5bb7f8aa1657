#include "setup/schema/SchemaFile.h"

#include "common/db/SqlTokenizer.h"

#include <QRegularExpression>

#include <utility>

namespace velmora::setup {
namespace {

using Kind = SchemaStatement::Kind;

std::vector<SqlToken> Tokenize(const QString& fileName, const QString& text)
{
    try
    {
        return TokenizeSql(text);
    }
    catch (const VLMCommonException& error)
    {
        throw VLMCommonException(fileName + ": " + error.GetMessage());
    }
}

/// What stands between the semicolons, whatever it means.
std::vector<SchemaStatement> CutAtSemicolons(const QString& fileName, const QString& text)
{
    std::vector<SchemaStatement> pieces;
    SchemaStatement piece;
    qsizetype line = 1;
    for (const SqlToken& token : Tokenize(fileName, text))
    {
        if (token.kind == SqlToken::Kind::Blank)
        {
            if (!piece.sql.isEmpty() && !piece.sql.back().isSpace())
                piece.sql += ' ';
        }
        else if (token.text != u";")
        {
            if (piece.sql.isEmpty())
                piece.place = QString("%1:%2").arg(fileName).arg(line);
            piece.sql += token.text;
        }
        else if (!piece.sql.isEmpty())
        {
            piece.sql = piece.sql.trimmed();
            pieces.push_back(std::exchange(piece, {}));
        }
        line += token.text.count(u'\n');
    }
    if (!piece.sql.isEmpty())
        throw piece.Error("нет точки с запятой в конце инструкции");
    return pieces;
}

void Classify(SchemaStatement& statement)
{
    static const QRegularExpression definition(R"(^CREATE (?:(TABLE)|(VIEW)|PROCEDURE) \[?(\w+)\]?( AS )?)",
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = definition.match(statement.sql);
    if (!match.hasMatch())
        return;

    statement.name = match.captured(3);
    statement.kind = match.hasCaptured(1) ? Kind::Table : match.hasCaptured(2) ? Kind::View : Kind::Procedure;
    if (statement.kind == Kind::Procedure)
        statement.sql.remove(0, match.capturedLength());
}

} // namespace

std::vector<SchemaStatement> ParseSchemaFile(const QString& fileName, const QString& text)
{
    std::vector<SchemaStatement> statements;
    bool inProcedure = false;
    for (SchemaStatement& piece : CutAtSemicolons(fileName, text))
    {
        Classify(piece);
        if (!inProcedure)
        {
            inProcedure = piece.kind == Kind::Procedure;
            statements.push_back(std::move(piece));
        }
        else if (piece.kind != Kind::Other)
            break;
        else if (piece.sql.compare("END", Qt::CaseInsensitive) == 0)
            inProcedure = false;
        else
            statements.back().sql += ";\n" + piece.sql;
    }
    if (inProcedure)
        throw statements.back().Error("нет END в конце процедуры");
    return statements;
}

} // namespace velmora::setup
