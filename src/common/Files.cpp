#include "common/Files.h"

#include "common/Exception.h"
#include "common/Text.h"

#include <QDir>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>

namespace velmora {

namespace {

/// A replaced file would belong to whoever saved it last, which can lock the services out of their own settings.
/// Only root may keep the owner; any member may keep the group.
void KeepOwnership(const QFileInfo& old, int descriptor)
{
    constexpr auto SameOwner = static_cast<uid_t>(-1);
    if (fchown(descriptor, old.ownerId(), old.groupId()) != 0)
        std::ignore = fchown(descriptor, SameOwner, old.groupId());
}

} // namespace

QString NormalizePath(QString path)
{
    return path.replace(u'\\', u'/');
}

QString ResolvePath(const QString& base, const QString& path)
{
    return QDir::cleanPath(QDir(NormalizePath(base)).filePath(NormalizePath(path)));
}

QString AsFolder(const QString& path)
{
    QString folder = NormalizePath(path);
    EnsureTrailingChar(folder, u'/');
    return folder;
}

bool FileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

void CreateDirPath(const QString& folder)
{
    if (!QDir().mkpath(folder))
    {
        const int code = errno;
        throw VLMCommonException(QString("Ошибка создания директории '%1'").arg(folder), code);
    }
}

bool CopyDirFiles(const QString& source, const QString& target)
{
    const QDir folder(source);
    if (folder.exists() && !folder.isReadable())
        return false;

    for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
    {
        // The installed originals may be read-only; the copies are the user's to change.
        const QString copy = QDir(target).filePath(file.fileName());
        if (QFile::copy(file.filePath(), copy))
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    }
    return true;
}

bool IsNoRoom(int code)
{
    return code == ENOSPC || code == EDQUOT;
}

QString WriteFailureReason(int code)
{
    return IsNoRoom(code) ? "нет места на диске" : qt_error_string(code);
}

QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError || !file.isOpen())
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(path));
    return content;
}

void ReplaceFile(const QString& path, QByteArrayView content, FileAccess access)
{
    const auto failure = [&] { return VLMCommonException(QString("Ошибка записи в файл '%1'").arg(path)); };

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw failure();
    if (const QFileInfo old(path); old.exists())
        KeepOwnership(old, file.handle());

    const auto others = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if (access == FileAccess::OwnerAndGroup && !file.setPermissions(file.permissions() & ~others))
        throw failure();
    if (file.write(content.data(), content.size()) != content.size() || !file.commit())
        throw failure();
}

} // namespace velmora
