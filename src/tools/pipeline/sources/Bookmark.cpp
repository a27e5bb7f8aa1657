#include "tools/pipeline/sources/Bookmark.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/TextFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

constexpr QLatin1String Suffix(".position");
/// A few records: enough that another file's bytes differ there.
constexpr qint64 ChecksumSpan = CTextFile::KeptBytes;

struct stat StatusOf(const CTextFile& file)
{
    struct stat status = {};
    if (::fstat(file.Handle(), &status) != 0)
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(file.FileName()), errno);
    return status;
}

} // namespace

Bookmark::Bookmark(const QString& fileName, const CTextFile& file)
    : m_fileName(fileName)
    , m_path(QFileInfo(fileName).dir().filePath('.' + QFileInfo(fileName).fileName() + Suffix))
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

void Bookmark::Remove() const
{
    if (FileExists(m_path) && !QFile::remove(m_path))
        throw VLMCommonException(QString("Ошибка удаления файла '%1'").arg(m_path));
}

Bookmark::Sight Bookmark::SightNow() const
{
    const qint64 position = m_file.Position();
    const QByteArrayView read = m_file.BytesBefore();
    // The older bytes, which the reader no longer holds after a seek, are those that a bookmark or a sight vouched for.
    QByteArray bytes = BytesBefore(position, ChecksumSpan - read.size(), read.size());
    bytes.append(read);
    return {.position = position, .checksum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()};
}

Bookmark::Fit Bookmark::FitOf(const Sight& sight) const
{
    const struct stat status = StatusOf(m_file);
    struct stat named = {};
    if (::stat(QFile::encodeName(m_fileName).constData(), &named) != 0 || named.st_ino != status.st_ino ||
        named.st_dev != status.st_dev)
        return Fit::Replaced;
    if (sight.position > status.st_size)
        return Fit::Shrunk;
    return ChecksumBefore(sight.position) == sight.checksum ? Fit::Belongs : Fit::Replaced;
}

std::optional<DateTime> Bookmark::SavedAt() const
{
    const QFileInfo info(m_path);
    if (!info.exists())
        return std::nullopt;
    // On the clock of `Clock::Now`, which is the local one.
    const QDateTime saved = info.lastModified();
    return DateTime(seconds(saved.toSecsSinceEpoch() + saved.offsetFromUtc()));
}

bool Bookmark::IsOlderThanTheFile() const
{
    struct stat saved = {};
    if (::stat(QFile::encodeName(m_path).constData(), &saved) != 0)
        return true;
    const struct stat file = StatusOf(m_file);
    return std::pair(file.st_mtim.tv_sec, file.st_mtim.tv_nsec) >=
           std::pair(saved.st_mtim.tv_sec, saved.st_mtim.tv_nsec);
}

QByteArray Bookmark::ChecksumBefore(qint64 position) const
{
    return QCryptographicHash::hash(BytesBefore(position, ChecksumSpan), QCryptographicHash::Sha1).toHex();
}

/// Up to `count` bytes that end `skipped` bytes before `position`, as they are in the file now.
QByteArray Bookmark::BytesBefore(qint64 position, qint64 count, qint64 skipped) const
{
    const qint64 end = std::max<qint64>(position - skipped, 0);
    const qint64 start = std::max<qint64>(end - count, 0);
    QByteArray bytes(end - start, Qt::Uninitialized);
    // By offset, so that the reader's place stays where it is.
    if (::pread(m_file.Handle(), bytes.data(), bytes.size(), start) != bytes.size())
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(m_file.FileName()), errno);
    return bytes;
}

QStringList Bookmark::MarkedFiles(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString& name : dir.entryList({".*" + Suffix}, QDir::Files | QDir::Hidden, QDir::Name))
    {
        if (const QString file = dir.filePath(name.chopped(Suffix.size()).mid(1)); FileExists(file))
            files.append(file);
    }
    return files;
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
