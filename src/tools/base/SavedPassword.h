#pragma once

#include <QString>

#include <optional>

// The scrambled form in which a profile keeps a password: 64 hexadecimal digits that only this machine reads back.
namespace velmora {

/// Nothing for a password that does not fit: more than 32 characters, or one outside Windows-1251.
std::optional<QString> EncryptPassword(const QString& password);
/// Nothing for a text of the wrong length.
std::optional<QString> DecryptPassword(const QString& scrambled);

} // namespace velmora
