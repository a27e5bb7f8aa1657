#pragma once

#include "tools/pipeline/core/FilePlace.h"

#include <optional>

namespace velmora {

class DbConnection;

/// The database's bookmarks of one device's drop files on this machine: a row of `file_bookmark` for each file of its
/// work folder, which commits with the calls that were read before its place, and so never says more or less than what
/// is stored. A row lasts until its file leaves the folder.
///
/// Each method works on the connection that it is given, and throws a `DbException`.
class StoredBookmarks
{
public:
    explicit StoredBookmarks(int deviceId);

    /// Whether the database keeps them: an older one has no table for them until it is upgraded.
    static bool AreKept(DbConnection& db);

    std::optional<FilePlace> Find(DbConnection& db, const QString& path) const;
    /// Within the transaction of the calls that come before the place.
    void Save(DbConnection& db, const FilePlace& place) const;
    void Remove(DbConnection& db, const QString& path) const;

private:
    int m_deviceId;
    /// Several call servers may share a database, each with its own folders.
    QString m_host;
};

} // namespace velmora
