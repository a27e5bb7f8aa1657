#pragma once

#include <QString>

namespace velmora {

/// A stored path, which may use backslashes, with slashes.
QString NormalizePath(QString path);
/// `path` itself when it is absolute, else `path` under `base`; normalized.
QString ResolvePath(const QString& base, const QString& path);
/// Normalized, with a trailing slash.
QString AsFolder(const QString& path);

/// True for a file, false for a folder.
bool FileExists(const QString& path);
/// Creates the folder with its missing parents. Throws "Ошибка создания директории '…'".
void CreateDirPath(const QString& folder);
/// Copies the files (not the folders) that the target lacks. A missing source copies nothing; a file that can't be
/// copied is passed over. False when the source can't be listed.
bool CopyDirFiles(const QString& source, const QString& target);

/// True for the `errno` of a write that failed for want of room: a full disk or a full quota.
bool IsNoRoom(int code);
/// Why a file could not be written, from the `errno` of the failure, for users.
QString WriteFailureReason(int code);

/// Throws "Ошибка чтения файла '…'".
QByteArray ReadWholeFile(const QString& path);

enum class FileAccess
{
    Unchanged,
    /// For a file that holds a password.
    OwnerAndGroup,
};
/// Replaces the file atomically, keeping its permissions. Throws "Ошибка записи в файл '…'".
void ReplaceFile(const QString& path, QByteArrayView content, FileAccess access = FileAccess::Unchanged);

} // namespace velmora
