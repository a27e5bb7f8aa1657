#pragma once

#include "common/DateTime.h"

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

    /// What the reading saw of the open file up to a position, so that it can tell later that the file changed.
    struct Sight
    {
        qint64 position = 0;
        QByteArray checksum;
    };

    /// These throw.
    Place Load() const;
    void Save(qint64 position) const;
    void Remove() const;
    /// At the file's `Position`, of the bytes as they were read.
    Sight SightNow() const;
    /// Whether the file's name still names the open file, and its bytes before the sight's position are those seen:
    /// `Replaced` where the name now names another file, or the file was rewritten in place.
    Fit FitOf(const Sight& sight) const;
    /// When it was last saved, by the wall clock; nothing when there is none.
    std::optional<DateTime> SavedAt() const;
    /// Whether the file was written to after the bookmark was last saved.
    bool IsOlderThanTheFile() const;

    /// The files of the folder that have bookmarks.
    static QStringList MarkedFiles(const QString& folder);
    /// Removes the bookmarks of files that have left the folder, which must never apply to a new file of that name.
    static void RemoveOrphans(const QString& folder);

private:
    QByteArray ChecksumBefore(qint64 position) const;
    QByteArray BytesBefore(qint64 position, qint64 count, qint64 skipped = 0) const;

    QString m_fileName;
    QString m_path;
    const CTextFile& m_file;
};

} // namespace velmora
