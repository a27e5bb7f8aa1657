#include "tools/exchange/workbook/CodeLists.h"

#include "common/Exception.h"
#include "common/Text.h"

namespace velmora {

QStringList ExpandCodeRange(const QString& prefix, const QString& item)
{
    const qsizetype dash = item.indexOf(u'-');
    if (dash < 0)
        return {prefix + item};
    QStringList codes;
    const int last = ParseInt(QStringView(item).sliced(dash + 1));
    for (int number = ParseInt(QStringView(item).first(dash)); number <= last; ++number)
        codes << prefix + QString::number(number);
    return codes;
}

QStringList ZoneCodeList(const QString& codes)
{
    QStringList result;
    QString prefix;
    for (QString item : SplitString(codes, u", "))
    {
        // An empty piece between "," and a blank is no code.
        if (item.isEmpty())
            continue;
        if (const qsizetype colon = item.indexOf(u':'); colon >= 0)
        {
            prefix = item.first(colon).trimmed();
            continue;
        }
        const bool endsPrefix = item.contains(u';');
        item.remove(u';');
        if (!item.isEmpty())
            result << ExpandCodeRange(prefix, item);
        if (endsPrefix)
            prefix.clear();
    }
    return result;
}

QStringList SplitCodeList(const QString& countryCode, const QString& list)
{
    QStringList codes;
    for (const QString& piece : list.split(u','))
    {
        QString code = piece.trimmed();
        code.remove(u' ');
        if (!code.isEmpty())
            codes << countryCode + code;
    }
    return codes;
}

namespace {

/// The characters `digit` that end the number, counting positions 7 down to 2 only.
int TrailingDigits(const QString& number, QChar digit)
{
    int count = 0;
    for (int position = 6; position >= 1 && number[position] == digit; --position)
        ++count;
    return count;
}

bool IsSevenDigits(const QString& number)
{
    return number.size() == 7 && std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
}

QString Padded(int number, qsizetype length)
{
    return QString::number(number).rightJustified(length, u'0');
}

} // namespace

QStringList NumberRangeCodes(QString from, QString to)
{
    from = from.remove(QStringLiteral("с ")).trimmed();
    to = to.remove(QStringLiteral("по ")).trimmed();
    if (!IsSevenDigits(from) || !IsSevenDigits(to) || from > to)
        throw VLMCommonException(QStringLiteral("Неправильный диапазон номеров: с '%1' по '%2'").arg(from, to));

    const int zeros = TrailingDigits(from, u'0');
    const int nines = TrailingDigits(to, u'9');
    // From the side that is less round, towards the other.
    const bool upward = zeros <= nines;
    qsizetype length = 7 - std::min(zeros, nines);
    QString first = from.first(length), last = to.first(length);

    QStringList codes;
    while (true)
    {
        codes << (upward ? first : last);
        if (first == last)
            return codes;
        if (upward)
            first = Padded(first.toInt() + 1, length);
        else
        {
            last = Padded(last.toInt() - 1, length);
            if (first == last)
                continue;
        }
        // Once a whole block of ten lies between, one shorter code covers it.
        for (int step = 0; step < 2; ++step)
        {
            const qsizetype i = length - 1;
            if (i >= 1 && first[i] == u'0' && last[i] == u'9')
            {
                length = i;
                first.truncate(i);
                last.truncate(i);
            }
        }
    }
}

} // namespace velmora
