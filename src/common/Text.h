#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

/// True for "true", "yes", "1", "-1", "да" and "истина" in any case.
bool ParseBool(QStringView text);
/// The integer that the text begins with, after white space; 0 when there is none. Saturates.
int ParseInt(QStringView text);
/// The number that the text begins with, with a dot or a comma as the separator; 0 when there is none.
double ParseDouble(QStringView text);

/// Cuts at any of the separators. A run of separators is one cut; each piece is trimmed, so a blank one is empty.
QStringList SplitString(QStringView text, QStringView separators);
/// Appends the item, after the separator unless the text is empty.
void AppendWithSeparator(QString& text, QStringView item, QStringView separator);
void EnsureTrailingChar(QString& text, QChar character);

struct WildcardHit
{
    qsizetype start;
    qsizetype length;

    bool operator==(const WildcardHit&) const = default;
};

/// The leftmost place at or after `from` where the pattern matches: "*" is any run of characters, "?" any one.
/// Case-sensitive and not anchored. A leading "*" stretches the hit to the start of the text and a trailing one to its
/// end. The empty pattern matches nothing.
std::optional<WildcardHit> WildcardMatch(QStringView text, QStringView pattern, qsizetype from = 0);

/// A new random identifier in braces, upper case: 38 characters.
QString NewGuid();

} // namespace velmora
