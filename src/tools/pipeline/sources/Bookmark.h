#pragma once

#include "tools/pipeline/core/FilePlace.h"

#include <QString>

namespace velmora {

class CTextFile;

/// How far a file of the work folder has been read, kept beside it in a hidden file so that it survives a restart.
/// With the position it keeps what tells the file from another of its name: its inode and a checksum of the bytes
/// just before the position, which a rewrite in place changes.
class Bookmark
{
public:
    enum class Fit
    {
        /// Also a bookmark of an older version, which knows no file, unless it lies past the end.
        Belongs,
        Shrunk,
        Replaced,
    };
    struct Place
    {
        /// In bytes; 0 unless the bookmark belongs to the file.
        qint64 position = 0;
        Fit fit = Fit::Belongs;
    };

    /// `file` is open on `fileName`, and outlives the bookmark.
    Bookmark(const QString& fileName, const CTextFile& file);

    /// Whether the file has been begun: its bookmark is saved before its first line is read.
    bool Exists() const;
    /// These four throw.
    Place Load() const;
    void Save(const FilePlace& place) const;
    /// The place of the file at `position`.
    FilePlace At(qint64 position) const;
    /// Where `place`, which was kept elsewhere, lets the file be resumed.
    Place Resume(const FilePlace& place) const;

    /// Removes the bookmarks of files that have left the folder, which must never apply to a new file of that name.
    static void RemoveOrphans(const QString& folder);

private:
    QByteArray ChecksumBefore(qint64 position) const;

    QString m_path;
    const CTextFile& m_file;
};

} // namespace velmora
