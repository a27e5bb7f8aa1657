#pragma once

#include <QFile>
#include <QString>

#include <optional>

namespace velmora {

enum class TextEncoding
{
    Ansi,
    Oem,
    Utf8,
    /// Little-endian, with the byte-order mark.
    Utf16,
};

/// A text file that is read line by line in flat memory, or written piece by piece. The reading ends where the file
/// turns out to have been rewritten in place behind it, so that no line mixes two contents.
///
/// A file that begins with a byte-order mark has the encoding of that mark, for reading and for appending; the encoding
/// given at construction serves files without one. The exception is UTF-16, which is never without its mark: such a
/// file that has content but no mark is ANSI.
class CTextFile
{
public:
    /// Of the bytes before `Position`, as many as the reader keeps as they were read.
    static constexpr qsizetype KeptBytes = 1024;

    enum class Mode
    {
        Read,
        /// Creates or empties the file.
        Rewrite,
        /// Creates the file or goes on at its end.
        Append,
    };

    /// Opens the file. Throws "Ошибка чтения файла '…'" or "Ошибка создания файла '…'".
    CTextFile(const QString& fileName, Mode mode, TextEncoding encoding = TextEncoding::Ansi);

    qint64 Size() const { return m_file.size(); }
    QString FileName() const { return m_file.fileName(); }
    /// The open descriptor, for `fstat` and `pread`.
    int Handle() const { return m_file.handle(); }

    /// The next line without its CR, LF or CR LF; nothing at the end. Throws "Ошибка чтения файла '…'".
    std::optional<QString> ReadLine();
    /// While set, the file may still grow, so a last line without its end is not yet a line: `ReadLine` gives nothing
    /// until its end comes, or until this is unset once the file is finished. Unset unless set.
    void SetGrowing(bool growing) { m_isGrowing = growing; }
    /// How far the file has been read from the system, in bytes: its size when `ReadLine` last found its end. What lies
    /// between `Position` and this is a line that waits for its end or, in a finished file, half a character.
    qint64 ReadEnd() const { return m_file.pos(); }
    /// The last bytes before `Position` as they were read, up to `KeptBytes`: fewer after a `Seek`.
    QByteArrayView BytesBefore() const
    {
        return QByteArrayView(m_buffer).first(m_position).last(std::min(m_position, KeptBytes));
    }
    /// Where the next line begins, in bytes.
    qint64 Position() const;
    /// Goes on reading at a `Position` taken earlier.
    void Seek(qint64 position);
    /// Longer lines come out in pieces of this many bytes. No limit unless set.
    void SetMaxLineBytes(qsizetype limit) { m_maxLineBytes = limit; }

    /// Adds no line end. The text is with the system when this returns. Throws "Ошибка записи в файл '…'".
    void Write(QStringView text);

private:
    void DetectEncoding();
    bool Fill();
    bool IsAsRead() const;
    qsizetype UnitSize() const;
    char16_t UnitAt(qsizetype offset) const;
    QString TakeLine(qsizetype length, qsizetype terminator);
    void WriteBytes(QByteArrayView bytes);

    QFile m_file;
    TextEncoding m_encoding;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    qsizetype m_maxLineBytes = std::numeric_limits<qsizetype>::max();
    bool m_isGrowing = false;
    /// Until the next `Seek`, the reading stops where the file was found rewritten in place.
    bool m_isRewritten = false;
};

/// The lines of a settings file, template or script: by its byte-order mark, else UTF-8 when it is valid, else ANSI.
/// Throws "Ошибка чтения файла '…'".
QStringList ReadConfigLines(const QString& fileName);
/// The bytes of a whole file in that encoding; UTF-16 gets its mark.
QByteArray EncodeTextFile(QStringView text, TextEncoding encoding);

} // namespace velmora
