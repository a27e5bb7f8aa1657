#include "vlmtable/files/Archive.h"

#include "common/CodePage.h"
#include "common/Exception.h"

#include <QIODevice>

namespace velmora::grid {
namespace {

constexpr QByteArrayView UnicodeMark("\xFF\xFE\xFF");
/// Each says that a wider length follows.
constexpr quint8 ByteEscape = 0xFF;
constexpr quint16 WordEscape = 0xFFFF;
/// The next one would read as the mark.
constexpr quint16 LongestWordLength = 0xFFFD;

} // namespace

ArchiveWriter::ArchiveWriter()
    : m_stream(&m_bytes, QIODevice::WriteOnly)
{
    m_stream.setByteOrder(QDataStream::LittleEndian);
}

void ArchiveWriter::WriteText(const QString& text)
{
    m_stream.writeRawData(UnicodeMark.data(), UnicodeMark.size());
    if (text.size() < ByteEscape)
        m_stream << static_cast<quint8>(text.size());
    else if (text.size() <= LongestWordLength)
        m_stream << ByteEscape << static_cast<quint16>(text.size());
    else
        m_stream << ByteEscape << WordEscape << static_cast<quint32>(text.size());
    for (const QChar unit : text)
        m_stream << unit;
}

ArchiveReader::ArchiveReader(const QByteArray& bytes)
    : m_stream(bytes)
{
    m_stream.setByteOrder(QDataStream::LittleEndian);
}

QString ArchiveReader::ReadText()
{
    QIODevice& device = *m_stream.device();
    if (device.peek(UnicodeMark.size()) != UnicodeMark)
    {
        const quint32 length = ReadLength();
        RequireBytes(length);
        return FromAnsi(device.read(length));
    }

    device.skip(UnicodeMark.size());
    QString text;
    for (quint32 left = ReadLength(); left > 0; --left)
        text += Read<QChar>();
    return text;
}

void ArchiveReader::RequireBytes(qint64 count) const
{
    if (m_stream.device()->bytesAvailable() < count)
        throw VLMCommonException("Файл поврежден.");
}

quint32 ArchiveReader::ReadLength()
{
    if (const auto length = Read<quint8>(); length != ByteEscape)
        return length;
    if (const auto length = Read<quint16>(); length != WordEscape)
        return length;
    return Read<quint32>();
}

} // namespace velmora::grid
