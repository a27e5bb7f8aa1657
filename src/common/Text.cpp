#include "common/Text.h"

#include <QUuid>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace velmora {

namespace {

/// Where a piece of a pattern, with "?" but without "*", first matches at or after `from`; -1 for nowhere.
qsizetype FindPiece(QStringView text, QStringView piece, qsizetype from)
{
    const auto found = std::search(text.begin() + from, text.end(), piece.begin(), piece.end(),
                                   [](QChar letter, QChar wanted) { return wanted == u'?' || letter == wanted; });
    return found == text.end() ? -1 : found - text.begin();
}

} // namespace

bool ParseBool(QStringView text)
{
    static constexpr std::array<QStringView, 6> Truths{u"true", u"yes", u"1", u"-1", u"да", u"истина"};
    return std::ranges::any_of(Truths, [&](QStringView each) { return text.compare(each, Qt::CaseInsensitive) == 0; });
}

int ParseInt(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);

    constexpr qint64 Largest = std::numeric_limits<int>::max();
    qint64 value = 0;
    for (const QChar digit : text)
    {
        if (digit < u'0' || digit > u'9')
            break;
        value = std::min(value * 10 + (digit.unicode() - u'0'), Largest + 1);
    }
    return static_cast<int>(negative ? -value : std::min(value, Largest));
}

double ParseDouble(QStringView text)
{
    QByteArray number = text.trimmed().toLatin1().replace(',', '.');
    if (number.startsWith('+'))
        number.remove(0, 1);

    double value = 0;
    std::from_chars(number.cbegin(), number.cend(), value);
    return qIsFinite(value) ? value : 0;
}

QStringList SplitString(QStringView text, QStringView separators)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype end = 0; end <= text.size(); ++end)
    {
        if (end < text.size() && !separators.contains(text[end]))
            continue;
        if (end > start)
            pieces << text.sliced(start, end - start).trimmed().toString();
        start = end + 1;
    }
    return pieces;
}

void AppendWithSeparator(QString& text, QStringView item, QStringView separator)
{
    if (!text.isEmpty())
        text += separator;
    text += item;
}

void EnsureTrailingChar(QString& text, QChar character)
{
    if (!text.endsWith(character))
        text += character;
}

std::optional<WildcardHit> WildcardMatch(QStringView text, QStringView pattern, qsizetype from)
{
    if (pattern.isEmpty() || from < 0 || from > text.size())
        return std::nullopt;

    // Taking each piece between the stars at its first place leaves the most room for the pieces after it.
    qsizetype start = pattern.startsWith(u'*') ? 0 : -1;
    qsizetype end = from;
    for (const QStringView piece : pattern.tokenize(u'*', Qt::SkipEmptyParts))
    {
        const qsizetype place = FindPiece(text, piece, end);
        if (place < 0)
            return std::nullopt;
        if (start < 0)
            start = place;
        end = place + piece.size();
    }
    if (pattern.endsWith(u'*'))
        end = text.size();
    return WildcardHit{start, end - start};
}

QString NewGuid()
{
    return QUuid::createUuid().toString().toUpper();
}

} // namespace velmora
