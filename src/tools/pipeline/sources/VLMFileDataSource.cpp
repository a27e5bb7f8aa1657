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
        m_inputWatch = std::make_unique<WriterWatch>(inDir);
    m_storedBookmarks = DatabaseBookmarks(m_deviceId, Log());
    m_lastScan = Clock::Monotonic();
}

void VLMFileDataSource::ReadLoop()
{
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
    for (const QString& fileName : m_inputWatch->Finished(ListFiles(m_settings.inDir)))
    {
        if (!IsStopRequested())
            MoveToFolder(fileName, m_settings.workDir);
    }
    for (const QString& fileName : ListFiles(m_settings.workDir))
    {
        // A writer may have opened it just before it was moved.
        if (!IsStopRequested() && !IsOpenForWriting(fileName).value_or(false) && ReadWorkFile(fileName))
            MoveToFolder(fileName, m_settings.outDir);
    }
    Bookmark::RemoveOrphans(m_settings.workDir);
}

/// True when the file is read to its end.
bool VLMFileDataSource::ReadWorkFile(const QString& fileName)
{
    const std::unique_ptr<CTextFile> file = OpenFile(fileName);
    const FileProgress progress(fileName, *file, m_storedBookmarks ? &*m_storedBookmarks : nullptr);
    const std::optional<Bookmark::Place> place = LoadProgress(progress);
    if (!place)
        return false;
    if (place->position > 0)
        file->Seek(place->position);
    // The place commits with the calls before it, and the bookmark moves only past what is stored.
    const auto commit = [&](FlushReason reason) {
        const FilePlace reached = progress.At(file->Position());
        MarkPlace(reached);
        const bool isStored = Commit(reason);
        if (isStored)
            progress.Save(reached);
        return isStored;
    };

    // No line is stored unless its bookmark can be written.
    progress.Save(progress.At(file->Position()));
    // Said once, now that the bookmark is the file's own.
    if (place->fit != Bookmark::Fit::Belongs)
        Log().ReportMessage(LogMessageType::Warning, "FileSource", ForeignBookmarkText(place->fit).arg(fileName));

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
        if (!commit(atEnd ? FlushReason::EndOfInput : FlushReason::Idle))
            return false;
        // A writer that went on after the file was taken, where nothing told that it had not finished.
        if (atEnd && file->Size() <= file->Position())
            return ForgetProgress(progress);
        if (IsStopRequested())
            return false;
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

void VLMFileDataSource::MoveToFolder(const QString& fileName, const QString& folder) const
{
    const QString target = FreePathIn(folder, fileName);
    if (!MoveFile(fileName, target))
        Log().ReportMessage(LogMessageType::Error, "FileSource",
                            QString("Не удалось переместить файл '%1' в '%2'").arg(fileName, target));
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
        const std::optional<QString> line = file.ReadLine();
        if (!line)
            return true;
        if (!line->isEmpty())
            Receive(*line);
    }
    return false;
}

} // namespace velmora
