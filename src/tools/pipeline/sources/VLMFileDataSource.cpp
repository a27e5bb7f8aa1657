#include "tools/pipeline/sources/VLMFileDataSource.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/VLMProgress.h"
#include "common/db/DbException.h"
#include "tools/base/VLMSettings.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/sources/Bookmark.h"
#include "tools/pipeline/sources/FileMove.h"
#include "tools/pipeline/sources/FileProgress.h"
#include "tools/pipeline/sources/FolderWalk.h"
#include "tools/pipeline/sources/WriterWatch.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <sys/stat.h>

#include <thread>

namespace velmora {
namespace {

constexpr const char* ReadFailure = "Ошибка в потоке чтения данных из файла.";
constexpr seconds MinScanPeriod = 1s;
constexpr int LinesPerProgressStep = 200;

FileSettings WithAbsoluteFolders(FileSettings settings)
{
    for (QString* folder : {&settings.inDir, &settings.workDir, &settings.outDir})
        *folder = ResolvePath(VLMSettings::DataDir(), *folder);
    return settings;
}

quint64 InodeOf(const CTextFile& file)
{
    struct stat status = {};
    if (::fstat(file.Handle(), &status) != 0)
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(file.FileName()), errno);
    return status.st_ino;
}

/// 0 where the name names nothing.
quint64 InodeOfName(const QString& fileName)
{
    struct stat status = {};
    return ::stat(QFile::encodeName(fileName).constData(), &status) == 0 ? status.st_ino : 0;
}

QString ForeignBookmarkText(Bookmark::Fit fit)
{
    return fit == Bookmark::Fit::Shrunk ? "Файл '%1' короче, чем был прочитан: он читается с начала"
                                        : "Файл '%1' заменён другим: он читается с начала";
}

} // namespace

VLMFileDataSource::VLMFileDataSource(const DataSourceContext& context, const FileSettings& settings)
    : CVLMCommonDataSource(ConnectionType::File, {"FileDataSource", ReadFailure, ReadFailure}, context)
    , m_settings(WithAbsoluteFolders(settings))
    , m_deviceId(context.device.id)
{}

VLMFileDataSource::~VLMFileDataSource()
{
    StopAndWait();
}

void VLMFileDataSource::ProcessFile(const QString& fileName)
{
    const std::unique_ptr<CTextFile> file = OpenFile(fileName);
    if (m_progress)
    {
        m_progress->SetFileName(fileName);
        m_progress->SetRange(0, file->Size());
    }

    const auto flush = qScopeGuard([&] { Commit(FlushReason::EndOfInput); });
    for (bool atEnd = false; !atEnd && !IsStopRequested();)
    {
        atEnd = ReadLines(*file, LinesPerProgressStep);
        if (IsWaitingForDatabase() || !HasRoomForMore())
            Commit(FlushReason::Idle);
        if (m_progress)
            m_progress->SetCurrent(file->Position());
    }
}

void VLMFileDataSource::ProcessDir(const QString& folder)
{
    const QStringList files = ListFilesRecursively(folder);
    if (files.isEmpty() && !QFileInfo(NormalizePath(folder)).isDir())
        throw VLMCommonException(QString("Не найден каталог '%1'").arg(folder));
    ProcessFiles(files);
}

void VLMFileDataSource::ProcessPeriod(DateTime from, DateTime to, const QString& logDir)
{
    ProcessFiles(ListDayFiles(logDir, from, to));
}

void VLMFileDataSource::ProcessFiles(const QStringList& fileNames)
{
    for (const QString& fileName : fileNames)
    {
        if (!IsStopRequested())
            ProcessFile(fileName);
    }
}

void VLMFileDataSource::OpenConnection()
{
    const QString inDir = IsFileMask(m_settings.inDir) ? QFileInfo(m_settings.inDir).path() : m_settings.inDir;
    QSet<QString> distinct;
    for (const QString& folder : {inDir, m_settings.workDir, m_settings.outDir})
    {
        CreateDirPath(folder);
        distinct.insert(QFileInfo(folder).canonicalFilePath());
    }
    // An archived file would be read again.
    if (distinct.size() < 3)
        throw VLMCommonException("Входящий, рабочий и исходящий каталоги должны быть разными!");
    // Kept across new starts, so that what the system said of the files stays known.
    if (!m_inputWatch)
        m_inputWatch = std::make_unique<WriterWatch>(inDir, Log(), "FileSource");
    if (!m_workWatch)
        m_workWatch = std::make_unique<WriterWatch>(m_settings.workDir, Log(), "FileSource");
    m_storedBookmarks = DatabaseBookmarks(m_deviceId, Log());
    m_lastScan = Clock::Monotonic();
}

void VLMFileDataSource::ReadLoop()
{
    const auto endPause = qScopeGuard([&] { EndPauseInRecord(); });
    while (WaitForNextScan())
    {
        Scan();
        m_lastScan = Clock::Monotonic();
    }
}

bool VLMFileDataSource::WaitForNextScan() const
{
    const Clock::Tick due = m_lastScan + std::max(m_settings.scanPeriod, MinScanPeriod);
    while (!IsStopRequested() && Clock::Monotonic() < due)
        std::this_thread::sleep_for(StopCheckInterval);
    return !IsStopRequested();
}

void VLMFileDataSource::Scan()
{
    Bookmark::RemoveOrphans(m_settings.workDir);
    for (const WriterWatch::Finished& taken : m_inputWatch->FinishedOf(ListFiles(m_settings.inDir)))
    {
        if (IsStopRequested())
            return;
        const QString target = MoveToFolder(taken.file, m_settings.workDir);
        if (!target.isEmpty() && taken.finish == WriterWatch::Finish::Closed)
            m_closedWhenTaken.insert(QFileInfo(target).fileName());
    }

    // The file whose record waits for its last lines goes on first, and alone: no other file's lines may join it.
    if (m_pause && !FileExists(m_pause->fileName))
        EndPauseInRecord();
    // A copy: the reading replaces the pause.
    if (m_pause && !ReadOn(QString(m_pause->fileName)))
        return;
    for (const QString& fileName : ListFiles(m_settings.workDir))
    {
        if (!ReadOn(fileName))
            return;
    }
    // The output folder may be large: it is looked through only while it holds watched files, or may since the start.
    if (m_mayWatchArchives)
    {
        Bookmark::RemoveOrphans(m_settings.outDir);
        const QStringList watched = Bookmark::MarkedFiles(m_settings.outDir);
        m_mayWatchArchives = !watched.isEmpty();
        for (const QString& fileName : watched)
        {
            if (!ReadOn(fileName))
                return;
        }
    }
    Bookmark::RemoveOrphans(m_settings.workDir);
}

/// False where the scan is to end here: after a stop, while the database is waited for, or while a record of this
/// file waits for its last lines.
bool VLMFileDataSource::ReadOn(const QString& fileName)
{
    if (IsStopRequested())
        return false;
    const bool isArchived = QFileInfo(fileName).absolutePath() == QFileInfo(m_settings.outDir).absoluteFilePath();
    return (isArchived ? ReadOnArchived(fileName) : ReadOnInWork(fileName)) && !m_pause;
}

bool VLMFileDataSource::ReadOnInWork(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    for (;;)
    {
        // Asked before the reading, so that whatever the writer wrote before it finished is read.
        const WriterWatch::Finish finish =
            m_workWatch->FinishOf(fileName, m_closedWhenTaken.contains(name), QuietTimeOfAGuess);
        const Then then = finish == WriterWatch::Finish::Guessed ? Then::IsArchivedAndWatched : Then::IsArchived;
        switch (ReadWorkFile(fileName, finish != WriterWatch::Finish::NotYet, then))
        {
        case Reading::Finished:
            m_closedWhenTaken.remove(name);
            m_workWatch->Forget(fileName);
            return true;
        case Reading::AtTemporaryEnd:
            return true;
        case Reading::Interrupted:
            return false;
        case Reading::Replaced:
            // Whoever put the new file there is not known to have closed it.
            m_closedWhenTaken.remove(name);
            if (!FileExists(fileName))
                return true;
            break;
        }
    }
}

/// An archived file that was taken on a guess, while it is watched.
bool VLMFileDataSource::ReadOnArchived(const QString& fileName)
{
    bool isOver = false;
    bool hasGrown = false;
    bool hasMore = false;
    {
        const std::unique_ptr<CTextFile> file = OpenFile(fileName);
        const Bookmark bookmark(fileName, *file);
        const FileProgress progress(bookmark, m_storedBookmarks ? &*m_storedBookmarks : nullptr);
        const Bookmark::Place place = bookmark.Load();
        const std::optional<DateTime> savedAt = bookmark.SavedAt();
        // Another file under its name is none of ours. The database's bookmark goes first, or both stay for later.
        if (place.fit != Bookmark::Fit::Belongs || !savedAt)
        {
            if (ForgetProgress(progress))
                bookmark.Remove();
            return true;
        }
        // Bytes past the bookmark that were there when it was saved are a line that waits for its end.
        hasMore = file->Size() > place.position;
        hasGrown = hasMore && bookmark.IsOlderThanTheFile();
        isOver = !IsOpenForWriting(fileName).value_or(true) || Clock::Now() - *savedAt >= ArchiveWatchTime;
        if (!hasMore && isOver)
        {
            if (!ForgetProgress(progress))
                return true;
            bookmark.Remove();
            m_grownArchives.remove(fileName);
            return true;
        }
    }
    if (!hasGrown && !(hasMore && isOver))
        return true;

    if (!m_grownArchives.contains(fileName))
    {
        m_grownArchives.insert(fileName);
        Log().ReportMessage(LogMessageType::Warning, "FileSource",
                            QString("Файл '%1' дописан после того, как был перенесён в исходящий каталог: "
                                    "дописанное читается")
                                .arg(fileName));
    }
    return ReadWorkFile(fileName, isOver, Then::Stays) != Reading::Interrupted;
}

/// Reads the file on from its bookmark, as far as it goes now.
VLMFileDataSource::Reading VLMFileDataSource::ReadWorkFile(const QString& fileName, bool isFinished, Then then)
{
    const std::unique_ptr<CTextFile> file = OpenFile(fileName);
    file->SetGrowing(!isFinished);
    const Bookmark bookmark(fileName, *file);
    const FileProgress progress(bookmark, m_storedBookmarks ? &*m_storedBookmarks : nullptr);
    const std::optional<Bookmark::Place> loaded = LoadProgress(progress);
    if (!loaded)
        return Reading::Interrupted;
    const Bookmark::Place place = *loaded;
    const quint64 inode = InodeOf(*file);
    m_recordStart = place.position;
    if (m_pause && m_pause->inode == inode && HasUnfinishedRecord())
        file->Seek(m_pause->position);
    else if (place.position > 0)
        file->Seek(place.position);
    m_pause.reset();
    // A record whose first lines the tree holds begins before the reading's place.
    const auto position = [&] { return HasUnfinishedRecord() ? m_recordStart : file->Position(); };
    // What the reading last saw of the file, which a bookmark must still fit when it is saved.
    Bookmark::Sight seen = bookmark.SightNow();
    // The place commits with the calls before it, and the bookmark moves only past what is stored.
    const auto commit = [&](FlushReason reason) {
        const FilePlace reached = bookmark.At(position());
        MarkPlace(reached);
        const bool isStored = Commit(reason);
        if (isStored && bookmark.FitOf(seen) == Bookmark::Fit::Belongs)
            bookmark.Save(reached);
        return isStored;
    };

    // No line is stored unless its bookmark can be written.
    bookmark.Save(position());
    // Said once, now that the bookmark is the file's own.
    if (place.fit != Bookmark::Fit::Belongs)
        Log().ReportMessage(LogMessageType::Warning, "FileSource", ForeignBookmarkText(place.fit).arg(fileName));

    // Said once, and the bookmark goes, so that the name's new content is read from its start.
    const auto replaced = [&](Bookmark::Fit fit) {
        Log().ReportMessage(LogMessageType::Warning, "FileSource", ForeignBookmarkText(fit).arg(fileName));
        bookmark.Remove();
        return Reading::Replaced;
    };
    bool isReplaced = false;
    for (;;)
    {
        bool atEnd = false;
        try
        {
            atEnd = ReadLines(*file, LinesPerBookmark);
        }
        catch (const VLMCommonException&)
        {
            commit(FlushReason::EndOfInput);
            throw;
        }
        seen = bookmark.SightNow();
        if (const Bookmark::Fit fit = bookmark.FitOf(seen); fit != Bookmark::Fit::Belongs && !isReplaced)
        {
            // Rewritten in place: what was read is the old content's, and the reading stopped where that ended.
            if (InodeOfName(fileName) == inode)
                return Commit(FlushReason::EndOfInput) ? replaced(fit) : Reading::Interrupted;
            // Another file took the name: this one is finished, and is read to its end, its last line too.
            isReplaced = isFinished = true;
            file->SetGrowing(false);
            if (atEnd)
                continue;
        }
        if (atEnd && isFinished && file->Position() < file->ReadEnd())
        {
            Log().ReportMessage(
                LogMessageType::Warning, "FileSource",
                QString("Конец файла '%1' повреждён: последний символ неполон и не прочитан").arg(fileName));
            file->Seek(file->ReadEnd());
            seen = bookmark.SightNow();
        }
        if (!commit(atEnd && isFinished ? FlushReason::EndOfInput : FlushReason::Idle))
            return Reading::Interrupted;
        m_pause.reset();
        if (atEnd && !isFinished && HasUnfinishedRecord())
            m_pause = PauseInRecord{fileName, inode, file->Position()};
        if (IsStopRequested())
            return Reading::Interrupted;
        // Read on while the file grows: a writer that went on after the file was taken, or one that writes still.
        if (!atEnd || file->Size() > file->ReadEnd())
            continue;
        if (!isFinished)
            return Reading::AtTemporaryEnd;
        if (isReplaced)
            return replaced(Bookmark::Fit::Replaced);
        // Looked at once more, after the commit's wait and before the file leaves.
        if (bookmark.FitOf(seen) != Bookmark::Fit::Belongs)
            continue;
        if (then == Then::Stays)
            return Reading::Finished;
        // The database's bookmark goes before the file leaves; the one beside it stays at its end.
        if (!ForgetProgress(progress))
            return Reading::Interrupted;

        // Watched on in the archive, where what comes after the guess is still read.
        const QString target = FreePathIn(m_settings.outDir, fileName);
        if (then == Then::IsArchivedAndWatched)
        {
            Bookmark(target, *file).Save(file->Position());
            m_mayWatchArchives = true;
        }
        if (!MoveFile(fileName, target))
        {
            Log().ReportMessage(LogMessageType::Error, "FileSource",
                                QString("Не удалось переместить файл '%1' в '%2'").arg(fileName, target));
            return Reading::Finished;
        }
        // Another file took the name at the very moment: it goes back to be read.
        if (InodeOfName(target) != inode)
        {
            MoveFile(target, fileName);
            continue;
        }
        return Reading::Finished;
    }
}

/// A stop, or a file gone, while a record waits for its last lines: it is passed on as it is, and the bookmark goes
/// past it. A failure is reported, never thrown.
void VLMFileDataSource::EndPauseInRecord() noexcept
{
    if (!m_pause)
        return;
    const PauseInRecord pause = *std::exchange(m_pause, std::nullopt);
    if (!HasUnfinishedRecord() || !Commit(FlushReason::EndOfInput) || !FileExists(pause.fileName))
        return;
    try
    {
        const std::unique_ptr<CTextFile> file = OpenFile(pause.fileName);
        if (InodeOf(*file) == pause.inode)
            Bookmark(pause.fileName, *file).Save(pause.position);
    }
    catch (const std::exception& error)
    {
        Report(LogMessageType::Error, ErrorText(error));
    }
}

/// None while the database can't tell where a file that was begun was left: the file waits for a later scan. That is
/// reported once, and the end of it.
std::optional<Bookmark::Place> VLMFileDataSource::LoadProgress(const FileProgress& progress)
{
    try
    {
        const Bookmark::Place place = progress.Load();
        if (std::exchange(m_isAwayReported, false))
            Log().ReportMessage(LogMessageType::Success, "FileSource",
                                "Соединение с базой данных восстановлено: чтение файлов продолжается.");
        return place;
    }
    catch (const DbException& error)
    {
        if (error.GetReason() == DbException::Reason::Other)
            throw;
        if (!std::exchange(m_isAwayReported, true))
            Log().ReportMessage(LogMessageType::Error, "FileSource",
                                "Нет соединения с базой данных: чтение файлов продолжится, как только оно "
                                "восстановится. " +
                                    error.GetMessage());
        return std::nullopt;
    }
}

/// False while the database keeps the file's bookmark: then the file stays in the folder for a later scan.
bool VLMFileDataSource::ForgetProgress(const FileProgress& progress)
{
    try
    {
        progress.Forget();
        return true;
    }
    catch (const DbException& error)
    {
        if (error.GetReason() == DbException::Reason::Other)
            throw;
        return false;
    }
}

/// Flushes until the tree holds nothing back for want of room. False when a stop came first: then what it held is
/// forgotten, to be read again.
bool VLMFileDataSource::Commit(FlushReason reason)
{
    Flush(reason);
    while (IsWaitingForDatabase())
    {
        const Clock::Tick due = Clock::Monotonic() + DatabaseRetryInterval;
        while (!IsStopRequested() && Clock::Monotonic() < due)
            std::this_thread::sleep_for(StopCheckInterval);
        if (IsStopRequested())
        {
            StopWaitingForDatabase(HeldCalls::Forget);
            return false;
        }
        Flush(reason);
    }
    return true;
}

/// Where it went; empty when it could not be moved.
QString VLMFileDataSource::MoveToFolder(const QString& fileName, const QString& folder) const
{
    QString target = FreePathIn(folder, fileName);
    if (MoveFile(fileName, target))
        return target;
    Log().ReportMessage(LogMessageType::Error, "FileSource",
                        QString("Не удалось переместить файл '%1' в '%2'").arg(fileName, target));
    return {};
}

std::unique_ptr<CTextFile> VLMFileDataSource::OpenFile(const QString& fileName) const
{
    try
    {
        auto file = std::make_unique<CTextFile>(NormalizePath(fileName), CTextFile::Mode::Read, m_encoding);
        file->SetMaxLineBytes(MaxLineBytes);
        return file;
    }
    catch (const VLMCommonException& error)
    {
        throw VLMCommonException(QString("Ошибка открытия файла '%1'").arg(fileName), error.GetCode());
    }
}

/// Reads `count` lines, or fewer after `BlockAge`, when the tree has no room for more or after a stop, but never pauses
/// inside a record. True at the end of the file.
bool VLMFileDataSource::ReadLines(CTextFile& file, qint64 count)
{
    const Clock::Tick start = Clock::Monotonic();
    const auto isFull = [&](qint64 read) {
        return read >= count || Clock::Monotonic() - start >= BlockAge || !HasRoomForMore() || IsStopRequested() ||
               IsWaitingForDatabase();
    };
    for (qint64 read = 0; !isFull(read) || HasUnfinishedRecord(); ++read)
    {
        if (!HasUnfinishedRecord())
            m_recordStart = file.Position();
        const std::optional<QString> line = file.ReadLine();
        if (!line)
            return true;
        if (!line->isEmpty())
            Receive(*line);
    }
    return false;
}

} // namespace velmora
