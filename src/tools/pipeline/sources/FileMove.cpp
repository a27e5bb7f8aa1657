#include "tools/pipeline/sources/FileMove.h"

#include "common/Clock.h"

#include <QDateTime>
#include <QDir>
#include <QScopeGuard>

#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <stdio.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace velmora {
namespace {

bool IsNetworkFileSystem(const struct statfs& system)
{
    const auto type = quint32(system.f_type);
    return type == NFS_SUPER_MAGIC || type == CIFS_SUPER_MAGIC || type == SMB2_SUPER_MAGIC;
}

/// 0, or the `errno`.
int RenameUnlessTaken(const QString& file, const QString& target)
{
    const QByteArray from = QFile::encodeName(file);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;

    // Network file systems don't know the flag.
    if (QFile::exists(target))
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

bool MoveByCopying(const QString& file, const QString& target)
{
    const QFileInfo targetInfo(target);
    const QString draft = targetInfo.dir().filePath('.' + targetInfo.fileName() + ".part");
    const auto removeDraft = qScopeGuard([&] { QFile::remove(draft); });

    QFile::remove(draft);
    QFile copy(draft);
    const bool copied = QFile::copy(file, draft) && copy.open(QIODevice::ReadOnly) && ::fsync(copy.handle()) == 0 &&
                        copy.size() == QFileInfo(file).size();
    if (!copied || RenameUnlessTaken(draft, target) != 0)
        return false;
    if (QFile::remove(file))
        return true;
    QFile::remove(target);
    return false;
}

} // namespace

std::optional<bool> IsOpenForWriting(const QString& file)
{
    // A read lease is refused while the file is open for writing. A writer that comes during the moment we hold it
    // signals us, so the signal is changed to one that is ignored by default.
    // On a network share a lease says nothing of the writers on other machines.
    QFile probe(file);
    struct statfs system = {};
    if (!probe.open(QIODevice::ReadOnly) || ::fstatfs(probe.handle(), &system) != 0 || IsNetworkFileSystem(system) ||
        ::fcntl(probe.handle(), F_SETSIG, SIGURG) != 0)
        return std::nullopt;
    if (::fcntl(probe.handle(), F_SETLEASE, F_RDLCK) != 0)
        return errno == EAGAIN ? std::optional(true) : std::nullopt;
    ::fcntl(probe.handle(), F_SETLEASE, F_UNLCK);
    return false;
}

bool IsOnNetworkShare(const QString& path)
{
    struct statfs system = {};
    return ::statfs(QFile::encodeName(path).constData(), &system) == 0 && IsNetworkFileSystem(system);
}

QString FreePathIn(const QString& folder, const QString& file)
{
    const QFileInfo info(file);
    const QString stem = info.completeBaseName() + ToQDateTime(Clock::Now()).toString("_yyyyMMdd_HHmmss");
    const QString extension = info.fileName().mid(info.completeBaseName().size());

    QString path = QDir(folder).filePath(info.fileName());
    for (int attempt = 1; QFile::exists(path); ++attempt)
        path = QDir(folder).filePath(stem + (attempt == 1 ? QString() : QString("_%1").arg(attempt)) + extension);
    return path;
}

bool MoveFile(const QString& file, const QString& target)
{
    const int error = RenameUnlessTaken(file, target);
    return error == 0 || (error == EXDEV && MoveByCopying(file, target));
}

} // namespace velmora
