#include "tools/pipeline/sources/Bookmark.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/TextFile.h"

#include <QCryptographicHash>
#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

constexpr QLatin1String Suffix(".position");
/// A few records: enough that another file's bytes differ there.
constexpr qint64 ChecksumSpan = 1024;

struct stat StatusOf(const CTextFile& file)
{
    struct stat status = {};
    if (::fstat(file.Handle(), &status) != 0)
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(file.FileName()), errno);
    return status;
}

} // namespace

Bookmark::Bookmark(const QString& fileName, const CTextFile& file)
    : m_path(QFileInfo(fileName).dir().filePath('.' + QFileInfo(fileName).fileName() + Suffix))
    , m_file(file)
{}

// "POSITION INODE CHECKSUM"; older versions wrote the position alone.
Bookmark::Place Bookmark::Load() const
{
    if (!FileExists(m_path))
        return {};
    const QList<QByteArray> fields = ReadWholeFile(m_path).split(' ');
    const qint64 position = fields[0].toLongLong();
    if (position <= 0)
        return {};

    const struct stat status = StatusOf(m_file);
    if (fields.size() >= 3 && fields[1].toULongLong() != status.st_ino)
        return {.fit = Fit::Replaced};
    if (position > status.st_size)
        return {.fit = Fit::Shrunk};
    if (fields.size() >= 3 && fields[2] != ChecksumBefore(position))
        return {.fit = Fit::Replaced};
    return {.position = position};
}

void Bookmark::Save(qint64 position) const
{
    const auto inode = quint64(StatusOf(m_file).st_ino);
    ReplaceFile(m_path,
                QByteArray::number(position) + ' ' + QByteArray::number(inode) + ' ' + ChecksumBefore(position));
}

QByteArray Bookmark::ChecksumBefore(qint64 position) const
{
    const qint64 start = std::max<qint64>(position - ChecksumSpan, 0);
    QByteArray bytes(position - start, Qt::Uninitialized);
    // By offset, so that the reader's place stays where it is.
    if (::pread(m_file.Handle(), bytes.data(), bytes.size(), start) != bytes.size())
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(m_file.FileName()), errno);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

void Bookmark::RemoveOrphans(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({".*" + Suffix}, QDir::Files | QDir::Hidden))
    {
        if (!dir.exists(name.chopped(Suffix.size()).mid(1)) && !dir.remove(name))
            throw VLMCommonException(QString("Ошибка удаления файла '%1'").arg(dir.filePath(name)));
    }
}

} // namespace velmora
