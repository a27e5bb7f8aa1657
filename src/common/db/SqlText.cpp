#include "common/db/SqlText.h"

#include "common/Text.h"
#include "common/db/DbException.h"
#include "common/db/StoredForm.h"

namespace velmora {

QString SqlLiteral(const DbValue& value)
{
    if (value.IsNull() || (value.As<double>() && !qIsFinite(*value.As<double>())))
        return "NULL";

    QString text = QString::fromUtf8(ToStoredForm(value));
    if (value.As<qint64>() || value.As<double>())
        return text;
    return u'\'' + text.replace(u'\'', "''") + u'\'';
}

QString SqlName(const QString& name)
{
    if (name.isEmpty() || name.contains(u']'))
        throw DbException(QString("Недопустимое имя объекта базы данных: '%1'").arg(name));
    return u'[' + name + u']';
}

QString MakeQuotedList(const QString& commaSeparated)
{
    QString list;
    for (const QString& piece : SplitString(commaSeparated, u","))
    {
        if (!piece.isEmpty())
            AppendWithSeparator(list, SqlLiteral(piece), u",");
    }
    return list;
}

QString EscapeLike(QString text)
{
    return text.replace(u'\\', "\\\\").replace(u'%', "\\%").replace(u'_', "\\_");
}

QString SqlLike(const QString& expression, const QString& pattern)
{
    return "lower(" + expression + ") LIKE " + SqlLiteral(pattern.toLower()) + " ESCAPE '\\'";
}

QString SqlContains(const QString& expression, const QString& text)
{
    return SqlLike(expression, u'%' + EscapeLike(text) + u'%');
}

QString SqlMoneyOfKopecks(const QString& kopecks)
{
    // Both engines read this type name; PostgreSQL's sum of whole numbers would be a decimal.
    return QString("(CAST(%1 AS DOUBLE PRECISION) / 100)").arg(kopecks);
}

} // namespace velmora
