#pragma once

#include <QDataStream>
#include <QString>

// The binary form of the colour-rule and export-field files: little-endian numbers, and texts as the bytes FF FE FF,
// a length of one, two or four bytes and UTF-16.
namespace velmora::grid {

class ArchiveWriter
{
public:
    ArchiveWriter();

    template <typename T>
    void Write(T number)
    {
        m_stream << number;
    }
    void WriteText(const QString& text);

    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
    QDataStream m_stream;
};

/// Throws when the bytes end early.
class ArchiveReader
{
public:
    explicit ArchiveReader(const QByteArray& bytes);

    template <typename T>
    T Read()
    {
        RequireBytes(sizeof(T));
        T number{};
        m_stream >> number;
        return number;
    }
    /// A text without the mark is ANSI.
    QString ReadText();

private:
    void RequireBytes(qint64 count) const;
    quint32 ReadLength();

    QDataStream m_stream;
};

} // namespace velmora::grid
