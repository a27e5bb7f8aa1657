#include "common/TextFile.h"

#include "common/CodePage.h"
#include "common/Exception.h"
#include "common/Files.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <unistd.h>

#include <cerrno>

namespace velmora {

namespace {

constexpr QByteArrayView Utf16Mark("\xFF\xFE");
constexpr QByteArrayView Utf8Mark("\xEF\xBB\xBF");
constexpr qsizetype FillSize = 64 * 1024;

QString Decode(QByteArrayView bytes, TextEncoding encoding)
{
    switch (encoding)
    {
    case TextEncoding::Ansi:
        return FromAnsi(bytes);
    case TextEncoding::Oem:
        return FromOem(bytes);
    case TextEncoding::Utf8:
        return QString::fromUtf8(bytes);
    case TextEncoding::Utf16:
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    }
    Q_UNREACHABLE();
}

QByteArray Encode(QStringView text, TextEncoding encoding)
{
    switch (encoding)
    {
    case TextEncoding::Ansi:
        return ToAnsi(text);
    case TextEncoding::Oem:
        return ToOem(text);
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf16:
        return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    }
    Q_UNREACHABLE();
}

QIODevice::OpenMode OpenModeOf(CTextFile::Mode mode)
{
    switch (mode)
    {
    case CTextFile::Mode::Read:
        return QIODevice::ReadOnly;
    case CTextFile::Mode::Rewrite:
        return QIODevice::WriteOnly | QIODevice::Truncate;
    case CTextFile::Mode::Append:
        return QIODevice::ReadWrite | QIODevice::Append;
    }
    Q_UNREACHABLE();
}

} // namespace

CTextFile::CTextFile(const QString& fileName, Mode mode, TextEncoding encoding)
    : m_file(fileName)
    , m_encoding(encoding)
{
    if (!m_file.open(OpenModeOf(mode) | QIODevice::Unbuffered))
    {
        const int code = errno;
        const QString text = mode == Mode::Read ? "Ошибка чтения файла '%1'" : "Ошибка создания файла '%1'";
        throw VLMCommonException(text.arg(fileName), code);
    }

    if (m_file.size() > 0)
        DetectEncoding();
    else if (mode != Mode::Read && m_encoding == TextEncoding::Utf16)
        WriteBytes(Utf16Mark);
}

void CTextFile::DetectEncoding()
{
    m_file.seek(0);
    const QByteArray head = m_file.read(Utf8Mark.size());
    qsizetype markSize = 0;
    if (head.startsWith(Utf16Mark))
    {
        m_encoding = TextEncoding::Utf16;
        markSize = Utf16Mark.size();
    }
    else if (head.startsWith(Utf8Mark))
    {
        m_encoding = TextEncoding::Utf8;
        markSize = Utf8Mark.size();
    }
    else if (m_encoding == TextEncoding::Utf16)
    {
        m_encoding = TextEncoding::Ansi;
    }
    m_file.seek(m_file.isWritable() ? m_file.size() : markSize);
}

std::optional<QString> CTextFile::ReadLine()
{
    const qsizetype unit = UnitSize();
    const auto hasUnitAt = [&](qsizetype offset) {
        while (m_position + offset + unit > m_buffer.size())
        {
            if (!Fill())
                return false;
        }
        return true;
    };

    qsizetype length = 0;
    for (; hasUnitAt(length); length += unit)
    {
        const char16_t letter = UnitAt(length);
        if (letter == u'\n')
            return TakeLine(length, unit);
        if (letter == u'\r')
            return TakeLine(length, hasUnitAt(length + unit) && UnitAt(length + unit) == u'\n' ? 2 * unit : unit);
        if (length >= m_maxLineBytes)
            return TakeLine(length, 0);
    }
    return length > 0 && !m_isGrowing && !m_isRewritten ? std::optional(TakeLine(length, 0)) : std::nullopt;
}

qint64 CTextFile::Position() const
{
    return m_file.pos() - (m_buffer.size() - m_position);
}

void CTextFile::Seek(qint64 position)
{
    m_buffer.clear();
    m_position = 0;
    m_isRewritten = false;
    if (!m_file.seek(position))
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(m_file.fileName()));
}

/// Drops what has been read, but for the bytes that `BytesBefore` gives, and appends the next piece of the file; false
/// at its end.
bool CTextFile::Fill()
{
    // Bytes that a rewrite in place put after those read are none of this file's.
    if (m_isRewritten || !IsAsRead())
    {
        m_isRewritten = true;
        return false;
    }
    const qsizetype dropped = std::max<qsizetype>(m_position - KeptBytes, 0);
    m_buffer.remove(0, dropped);
    m_position -= dropped;
    const qsizetype kept = m_buffer.size();
    m_buffer.resize(kept + FillSize);
    const qint64 count = m_file.read(m_buffer.data() + kept, FillSize);
    m_buffer.resize(kept + std::max<qint64>(count, 0));
    if (count < 0)
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(m_file.fileName()));
    return count > 0;
}

/// Whether the last bytes read are still in the file, as they were read.
bool CTextFile::IsAsRead() const
{
    const qsizetype count = std::min(m_buffer.size(), KeptBytes);
    if (count == 0)
        return true;
    QByteArray bytes(count, Qt::Uninitialized);
    return ::pread(m_file.handle(), bytes.data(), count, m_file.pos() - count) == count &&
           QByteArrayView(bytes) == QByteArrayView(m_buffer).last(count);
}

qsizetype CTextFile::UnitSize() const
{
    return m_encoding == TextEncoding::Utf16 ? 2 : 1;
}

char16_t CTextFile::UnitAt(qsizetype offset) const
{
    const auto byte = [&](qsizetype index) { return static_cast<uchar>(m_buffer[m_position + offset + index]); };
    return static_cast<char16_t>(m_encoding == TextEncoding::Utf16 ? byte(0) | byte(1) << 8 : byte(0));
}

QString CTextFile::TakeLine(qsizetype length, qsizetype terminator)
{
    QString line = Decode(QByteArrayView(m_buffer).sliced(m_position, length), m_encoding);
    m_position += length + terminator;
    return line;
}

void CTextFile::Write(QStringView text)
{
    WriteBytes(Encode(text, m_encoding));
}

void CTextFile::WriteBytes(QByteArrayView bytes)
{
    const qint64 written = m_file.write(bytes.data(), bytes.size());
    if (written == bytes.size())
        return;
    const int code = errno;
    // A part of a line would run into the next one.
    if (written > 0)
        m_file.resize(m_file.size() - written);
    throw VLMCommonException(QString("Ошибка записи в файл '%1'").arg(m_file.fileName()), code);
}

QStringList ReadConfigLines(const QString& fileName)
{
    const TextEncoding encoding = ReadWholeFile(fileName).isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::Ansi;
    CTextFile file(fileName, CTextFile::Mode::Read, encoding);
    QStringList lines;
    while (auto line = file.ReadLine())
        lines << std::move(*line);
    return lines;
}

QByteArray EncodeTextFile(QStringView text, TextEncoding encoding)
{
    QByteArray bytes = Encode(text, encoding);
    return encoding == TextEncoding::Utf16 ? bytes.prepend(Utf16Mark) : bytes;
}

} // namespace velmora
