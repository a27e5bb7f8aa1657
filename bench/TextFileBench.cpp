#include "Bench.h"
#include "common/Exception.h"
#include "common/TextFile.h"

#include <QFile>
#include <QTemporaryDir>

namespace velmora::bench {
namespace {

constexpr qint64 FileBytes = 500LL << 20;
constexpr qsizetype ChunkLines = 10'000;

/// A day's log of a busy exchange, repeated until the file has `FileBytes`: lines of one call each.
qint64 WriteLog(const QString& fileName, TextEncoding encoding)
{
    QString chunk;
    for (qsizetype line = 0; line < ChunkLines; ++line)
        chunk += QString("26.12.26 %1:%2 101 01 8495%3        00:02:%4 Звонок в отдел продаж\r\n")
                     .arg(line / 60 % 24, 2, 10, QChar(u'0'))
                     .arg(line % 60, 2, 10, QChar(u'0'))
                     .arg(line * 7 % 10'000'000, 7, 10, QChar(u'0'))
                     .arg(line % 60, 2, 10, QChar(u'0'));
    const QByteArray bytes = EncodeTextFile(chunk, encoding);
    // The mark is written once, at the start.
    const QByteArray repeated = encoding == TextEncoding::Utf16 ? bytes.sliced(2) : bytes;

    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw VLMCommonException("the log could not be written");
    qint64 lines = ChunkLines;
    while (file.size() < FileBytes)
    {
        if (file.write(repeated) != repeated.size())
            throw VLMCommonException("the log could not be written");
        lines += ChunkLines;
    }
    return lines;
}

void RunTextFile()
{
    const QTemporaryDir folder;
    for (const auto& [encoding, name] :
         {std::pair{TextEncoding::Ansi, QString("ansi")}, {TextEncoding::Utf16, "utf16"}})
    {
        const QString fileName = folder.filePath(name + ".txt");
        const qint64 written = WriteLog(fileName, encoding);
        const double before = PeakMegabytes();

        qint64 read = 0;
        const double elapsed = Seconds([&] {
            CTextFile file(fileName, CTextFile::Mode::Read);
            while (file.ReadLine())
                ++read;
        });
        if (read != written)
            throw VLMCommonException("lines were lost or made up");

        Print(name + "_file_mb", static_cast<double>(QFile(fileName).size() >> 20));
        Print(name + "_mb_per_s", static_cast<double>(QFile(fileName).size() >> 20) / elapsed);
        Print(name + "_lines_per_s", static_cast<double>(read) / elapsed);
        Print(name + "_peak_growth_mb", PeakMegabytes() - before);
        QFile::remove(fileName);
    }
}

const Case textFileCase("textfile", "a 500 MB log read line by line, in ANSI and in UTF-16", RunTextFile);

} // namespace
} // namespace velmora::bench
