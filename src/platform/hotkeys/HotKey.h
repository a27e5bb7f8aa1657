#pragma once

#include <QString>

#include <optional>
#include <span>

namespace velmora {

/// A key combination in the numbers that profiles store.
struct HotKey
{
    enum Modifier
    {
        Alt = 1,
        Ctrl = 2,
        Shift = 4,
    };

    int modifiers = 0;
    /// The code of a `NamedKey`, or the character of a digit or a capital Latin letter.
    int key = 0;

    /// Reads "2:112"; a text without a colon is no hot key.
    static std::optional<HotKey> Parse(QStringView text);
    QString ToText() const;

    bool operator==(const HotKey&) const = default;
};

/// A key that has no character of its own.
struct NamedKey
{
    QString name;
    int code;
    quint32 keysym;
};

std::span<const NamedKey> NamedKeys();
/// The X11 symbol of a key code; nothing for a code that stands for no key.
std::optional<quint32> KeysymOf(int key);

} // namespace velmora
