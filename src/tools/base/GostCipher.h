#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>
#include <span>

namespace velmora {

/// GOST 28147-89 in simple-substitution mode.
class CGostCipher
{
public:
    /// The key text, which is not empty, is repeated or cut to 32 bytes.
    explicit CGostCipher(QByteArrayView keyText);

    /// In place, on every whole block of eight bytes.
    void EncryptBlocks(std::span<char> bytes) const;
    void DecryptBlocks(std::span<char> bytes) const;

private:
    using KeyOrder = std::array<std::uint32_t, 32>;

    static void Transform(std::span<char> bytes, const KeyOrder& keys);

    KeyOrder m_encryptionOrder{};
    KeyOrder m_decryptionOrder{};
};

} // namespace velmora
