#include "tools/base/SavedPassword.h"

#include "common/CodePage.h"
#include "tools/base/GostCipher.h"

#include <QCryptographicHash>
#include <QFile>
#include <QtEndian>

namespace velmora {

namespace {

constexpr qsizetype BlockBytes = 32;

/// 0 on a system without a machine id.
quint32 MachineNumber()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
    {
        QFile file(path);
        const QByteArray id = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        if (!id.isEmpty())
            return qFromBigEndian<quint32>(QCryptographicHash::hash(id, QCryptographicHash::Sha256).constData());
    }
    return 0;
}

QByteArray MachineKey()
{
    return QByteArray::number(MachineNumber()) + "Vlm#2";
}

/// Only upper-case letters are digits; anything else counts as 0.
char HexPairToByte(QChar high, QChar low)
{
    const auto digit = [](QChar letter) {
        return std::max<qsizetype>(QStringView(u"0123456789ABCDEF").indexOf(letter), 0);
    };
    return static_cast<char>(digit(high) * 16 + digit(low));
}

} // namespace

std::optional<QString> EncryptPassword(const QString& password)
{
    if (password.size() > BlockBytes || !FitsAnsi(password) || password.contains(QChar::Null))
        return std::nullopt;

    QByteArray block = ToAnsi(password).leftJustified(BlockBytes, '\0');
    CGostCipher(MachineKey()).EncryptBlocks(block);
    return QString::fromLatin1(block.toHex().toUpper());
}

std::optional<QString> DecryptPassword(const QString& scrambled)
{
    if (scrambled.size() != 2 * BlockBytes)
        return std::nullopt;

    QByteArray block;
    for (qsizetype index = 0; index < scrambled.size(); index += 2)
        block += HexPairToByte(scrambled[index], scrambled[index + 1]);
    CGostCipher(MachineKey()).DecryptBlocks(block);
    return FromAnsi(block.constData());
}

} // namespace velmora
