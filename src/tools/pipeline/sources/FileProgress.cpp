#include "tools/pipeline/sources/FileProgress.h"

#include "common/db/DbHelper.h"
#include "tools/pipeline/core/VLMLog.h"

#include <QFileInfo>

namespace velmora {

FileProgress::FileProgress(const Bookmark& bookmark, const StoredBookmarks* stored)
    : m_bookmark(bookmark)
    , m_stored(stored)
    , m_path(bookmark.At(0).path)
{}

Bookmark::Place FileProgress::Load() const
{
    // Nothing of a file that was never begun is stored, whatever a row of an earlier file of its name says.
    if (!m_stored || !m_bookmark.Exists())
        return m_bookmark.Load();
    const Bookmark::Place beside = m_bookmark.Load();
    const std::optional<FilePlace> stored = m_stored->Find(DbGetConnection(), m_path);
    if (!stored)
        return beside;
    // A place of another file under this name says nothing; one of this file is never past what is stored.
    const Bookmark::Place committed = m_bookmark.Resume(*stored);
    const bool isAhead = committed.position > beside.position || beside.fit != Bookmark::Fit::Belongs;
    return committed.fit == Bookmark::Fit::Belongs && committed.position > 0 && isAhead ? committed : beside;
}

void FileProgress::Forget() const
{
    if (m_stored)
        m_stored->Remove(DbGetConnection(), m_path);
}

std::optional<StoredBookmarks> DatabaseBookmarks(int deviceId, IVLMLog& log)
{
    if (!DbHelperIsInitialized())
        return std::nullopt;
    const bool areKept = StoredBookmarks::AreKept(DbGetConnection());
    // An idle folder holds no connection: the first file that is read opens one.
    DbGetConnection().Close();
    if (areKept)
        return StoredBookmarks(deviceId);
    log.ReportMessage(LogMessageType::Error, "FileSource",
                      "В базе данных нет таблицы file_bookmark: после сбоя сервера звонки из части файла могут быть "
                      "сохранены дважды, если проверка уникальности звонка выключена. Обновите базу данных.");
    return std::nullopt;
}

} // namespace velmora
