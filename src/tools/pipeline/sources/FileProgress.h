#pragma once

#include "tools/pipeline/core/StoredBookmarks.h"
#include "tools/pipeline/sources/Bookmark.h"

namespace velmora {

class IVLMLog;

/// How far a work file is read, kept in two places. The database's bookmark commits with the calls read before it
/// (`IVLMCallProcessor::MarkPlace`); the bookmark beside the file follows once that commit has returned and its calls
/// have gone on to the day file, the printer and the statistic. After a crash in between the database's is ahead, and
/// a restart goes on from the further of the two that belong to the file, so that no call is stored twice and nothing
/// else is done twice for a stored one. Where the database keeps no bookmarks, the one beside the file alone counts.
///
/// Used on the thread of the source, over its connection to the database.
class FileProgress
{
public:
    /// `bookmark` outlives this, as `stored` does; null where the database keeps no bookmarks.
    FileProgress(const Bookmark& bookmark, const StoredBookmarks* stored);

    /// Where to go on. Throws; a `DbException` when the database can't tell.
    Bookmark::Place Load() const;
    FilePlace At(qint64 position) const { return m_bookmark.At(position); }
    /// The bookmark beside the file. Throws.
    void Save(const FilePlace& place) const { m_bookmark.Save(place); }
    /// The database's, before the file leaves the folder. Throws a `DbException`.
    void Forget() const;

private:
    const Bookmark& m_bookmark;
    const StoredBookmarks* m_stored;
    const QString m_path;
};

/// Whether the database of this process keeps bookmarks of drop files; reported once to `log` when it has no room for
/// them. None without a database. Throws a `DbException` when it can't be asked.
std::optional<StoredBookmarks> DatabaseBookmarks(int deviceId, IVLMLog& log);

} // namespace velmora
