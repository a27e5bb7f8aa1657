#include "tools/base/GostCipher.h"

#include <QtEndian>

#include <algorithm>
#include <bit>

namespace velmora {

namespace {

constexpr std::size_t BlockSize = 8;

/// S1 to S8: the first rows of the DES boxes, from the eighth down to the first.
constexpr std::array<std::array<std::uint8_t, 16>, 8> Boxes{{
    {13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
    {4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
    {12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
    {2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
    {7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
    {10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
    {15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
    {14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
}};

std::uint32_t Round(std::uint32_t value)
{
    std::uint32_t substituted = 0;
    for (std::size_t box = 0; box < Boxes.size(); ++box)
        substituted |= std::uint32_t{Boxes[box][value >> 4 * box & 0xF]} << 4 * box;
    return std::rotl(substituted, 11);
}

} // namespace

CGostCipher::CGostCipher(QByteArrayView keyText)
{
    std::array<std::uint32_t, 8> key{};
    for (qsizetype index = 0; index < 32; ++index)
        key[index / 4] = key[index / 4] << 8 | static_cast<uchar>(keyText[index % keyText.size()]);

    // Three times forward and once backward.
    for (std::size_t round = 0; round < m_encryptionOrder.size(); ++round)
        m_encryptionOrder[round] = key[round < 24 ? round % 8 : 31 - round];
    std::ranges::reverse_copy(m_encryptionOrder, m_decryptionOrder.begin());
}

void CGostCipher::EncryptBlocks(std::span<char> bytes) const
{
    Transform(bytes, m_encryptionOrder);
}

void CGostCipher::DecryptBlocks(std::span<char> bytes) const
{
    Transform(bytes, m_decryptionOrder);
}

void CGostCipher::Transform(std::span<char> bytes, const KeyOrder& keys)
{
    for (; bytes.size() >= BlockSize; bytes = bytes.subspan(BlockSize))
    {
        auto first = qFromLittleEndian<std::uint32_t>(&bytes[0]);
        auto second = qFromLittleEndian<std::uint32_t>(&bytes[4]);
        for (const std::uint32_t key : keys)
            second = std::exchange(first, second ^ Round(first + key));
        qToLittleEndian(second, &bytes[0]);
        qToLittleEndian(first, &bytes[4]);
    }
}

} // namespace velmora
