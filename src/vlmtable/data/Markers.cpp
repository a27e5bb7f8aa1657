#include "vlmtable/data/Markers.h"

#include "common/db/SqlText.h"

#include <QRegularExpression>

namespace velmora::grid {
namespace {

const QRegularExpression& MarkerPattern()
{
    static const QRegularExpression pattern(R"(\?<([^<>']+)>\?)");
    return pattern;
}

/// The value as it stands between quotes that are already there.
QString QuotedPart(const DbValue& value)
{
    const QString literal = SqlLiteral(value);
    return literal.startsWith('\'') ? literal.sliced(1).chopped(1) : literal;
}

} // namespace

std::optional<QString> MarkerName(const QString& text)
{
    const auto match = MarkerPattern().match(text);
    return match.hasMatch() && match.capturedLength() == text.size() ? std::optional(match.captured(1)) : std::nullopt;
}

std::optional<int> ParamIndex(const QString& markerName)
{
    static const QStringList names = {"Param1", "Param2", "Param3"};
    const int index = static_cast<int>(names.indexOf(markerName));
    return index < 0 ? std::nullopt : std::optional(index);
}

QString SubstituteMarkers(const QString& sql, const std::function<DbValue(const QString& name)>& valueOf)
{
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& marker : MarkerPattern().globalMatch(sql))
    {
        const QStringView before = QStringView(sql).first(marker.capturedStart());
        const QStringView after = QStringView(sql).sliced(marker.capturedEnd());
        result += before.sliced(copied);
        copied = marker.capturedEnd();

        const DbValue value = valueOf(marker.captured(1));
        const bool inQuotes = before.count(u'\'') % 2 == 1;
        if (inQuotes && value.IsNull() && before.endsWith(u'\'') && after.startsWith(u'\''))
        {
            result.chop(1);
            result += "null";
            ++copied;
        }
        else if (value.IsNull())
            result += "null";
        else if (inQuotes)
            result += QuotedPart(value);
        else if (value.As<QString>() && ParamIndex(marker.captured(1)))
            result += *value.As<QString>();
        else
            result += SqlLiteral(value);
    }
    return result + sql.sliced(copied);
}

} // namespace velmora::grid
