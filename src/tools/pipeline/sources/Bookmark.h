#pragma once

#include <QString>

namespace velmora {

/// How far a file of the work folder has been read, kept beside it in a hidden file so that it survives a restart.
class Bookmark
{
public:
    explicit Bookmark(const QString& file);

    /// In bytes; 0 when there is none. These two throw.
    qint64 Load() const;
    void Save(qint64 position) const;

    /// Removes the bookmarks of files that have left the folder, which must never apply to a new file of that name.
    static void RemoveOrphans(const QString& folder);

private:
    QString m_path;
};

} // namespace velmora
