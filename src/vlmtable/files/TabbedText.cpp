#include "vlmtable/files/TabbedText.h"

#include <QRegularExpression>

namespace velmora::grid {

QString JoinTabbedLine(QStringList cells)
{
    for (QString& cell : cells)
    {
        if (cell.startsWith('"') || cell.contains('\t') || cell.contains('\n') || cell.contains('\r'))
            cell = '"' + cell.replace('"', "\"\"") + '"';
    }
    return cells.join('\t');
}

QList<QStringList> SplitTabbedText(const QString& text)
{
    static const QRegularExpression cellPattern(
        R"re((?:"(?<quoted>(?:[^"]++|"")*+)"|(?<plain>[^\t\r\n]*+))(?<end>\t|\r\n|\r|\n|\z))re");

    QList<QStringList> rows;
    QStringList row;
    for (const QRegularExpressionMatch& cell : cellPattern.globalMatch(text))
    {
        if (row.isEmpty() && cell.capturedStart() == text.size())
            break;
        row << cell.captured(u"quoted").replace("\"\"", "\"") + cell.captured(u"plain");
        if (cell.capturedView(u"end") != u"\t")
            rows << std::exchange(row, {});
    }
    return rows;
}

} // namespace velmora::grid
