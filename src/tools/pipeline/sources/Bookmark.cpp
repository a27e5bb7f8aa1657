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

bool Bookmark::Exists() const
{
    return FileExists(m_path);
}

// "POSITION INODE CHECKSUM"; older versions wrote the position alone.
Bookmark::Place Bookmark::Load() const
{
    if (!Exists())
        return {};
    const QList<QByteArray> fields = ReadWholeFile(m_path).split(' ');
    const qint64 position = fields[0].toLongLong();
    if (position <= 0)
        return {};
    if (fields.size() < 3)
        return position > StatusOf(m_file).st_size ? Place{.fit = Fit::Shrunk} : Place{.position = position};
    return Resume({.inode = fields[1].toULongLong(), .position = position, .checksum = fields[2]});
}

Bookmark::Place Bookmark::Resume(const FilePlace& place) const
{
    if (place.position <= 0)
        return {};
    const struct stat status = StatusOf(m_file);
    if (place.inode != status.st_ino)
        return {.fit = Fit::Replaced};
    if (place.position > status.st_size)
        return {.fit = Fit::Shrunk};
    if (place.checksum != ChecksumBefore(place.position))
        return {.fit = Fit::Replaced};
    return {.position = place.position};
}

void Bookmark::Save(const FilePlace& place) const
{
    ReplaceFile(m_path,
                QByteArray::number(place.position) + ' ' + QByteArray::number(place.inode) + ' ' + place.checksum);
}

FilePlace Bookmark::At(qint64 position) const
{
    return {.path = QFileInfo(m_file.FileName()).absoluteFilePath(),
            .inode = StatusOf(m_file).st_ino,
            .position = position,
            .checksum = ChecksumBefore(position)};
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
