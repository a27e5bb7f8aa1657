#include "common/db/SqliteFunctions.h"

#include <QString>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velmora {

namespace {

template <bool Upper>
void ChangeCase(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(*arguments));
    if (!bytes)
        return;
    QString text = QString::fromUtf8(bytes, sqlite3_value_bytes(*arguments));
    const QByteArray result = (Upper ? std::move(text).toUpper() : std::move(text).toLower()).toUtf8();
    sqlite3_result_text(context, result.constData(), static_cast<int>(result.size()), SQLITE_TRANSIENT);
}

/// Takes the first character off the text, in lower case. Sequences of more than two bytes are rare in names and are
/// taken byte by byte, which keeps their order.
char32_t TakeLowerCase(std::string_view& text)
{
    const auto byte = [&](std::size_t index) -> char32_t { return static_cast<uchar>(text[index]); };
    const bool isPair = text.size() > 1 && (byte(0) & 0xE0) == 0xC0;
    char32_t letter = byte(0);
    if (isPair)
        letter = QChar::toLower((letter & 0x1F) << 6 | (byte(1) & 0x3F));
    else if (letter >= 0x80)
        letter += 0x10000;
    else if (letter >= U'A' && letter <= U'Z')
        letter += U'a' - U'A';
    text.remove_prefix(isPair ? 2 : 1);
    return letter;
}

/// How many leading bytes the two texts share, cut back to whole letters as `TakeLowerCase` takes them. Those letters
/// are the same on both sides and decide nothing, and names in a sorted column often share a long prefix.
std::size_t CommonLetters(std::string_view left, std::string_view right)
{
    const std::size_t same = std::ranges::mismatch(left, right).in1 - left.begin();
    // Any byte but the first of a pair ends a letter, so only the first bytes of pairs just before the mismatch count:
    // taken two by two, an odd one out begins a letter that the mismatch cuts.
    const auto isPairStart = [&](std::size_t index) { return (static_cast<uchar>(left[index]) & 0xE0) == 0xC0; };
    std::size_t pairStarts = 0;
    while (pairStarts < same && isPairStart(same - 1 - pairStarts))
        ++pairStarts;
    return same - pairStarts % 2;
}

/// As in a dictionary, "ё" stands with "е" and only decides between words that are otherwise the same.
int CompareNames(void*, int leftSize, const void* leftBytes, int rightSize, const void* rightBytes)
{
    const auto base = [](char32_t letter) { return letter == U'ё' ? U'е' : letter; };
    std::string_view left(static_cast<const char*>(leftBytes), leftSize);
    std::string_view right(static_cast<const char*>(rightBytes), rightSize);
    const std::size_t common = CommonLetters(left, right);
    left.remove_prefix(common);
    right.remove_prefix(common);
    int tieBreak = 0;
    while (!left.empty() && !right.empty())
    {
        const char32_t one = TakeLowerCase(left);
        const char32_t other = TakeLowerCase(right);
        if (base(one) != base(other))
            return base(one) < base(other) ? -1 : 1;
        if (one != other && tieBreak == 0)
            tieBreak = one < other ? -1 : 1;
    }
    if (left.empty() != right.empty())
        return left.empty() ? -1 : 1;
    return tieBreak;
}

} // namespace

void RegisterUnicodeFunctions(sqlite3* db)
{
    constexpr int Flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(db, "lower", 1, Flags, nullptr, ChangeCase<false>, nullptr, nullptr);
    sqlite3_create_function(db, "upper", 1, Flags, nullptr, ChangeCase<true>, nullptr, nullptr);
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, CompareNames);
}

} // namespace velmora
