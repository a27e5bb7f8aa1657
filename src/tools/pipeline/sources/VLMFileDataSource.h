#pragma once

#include "common/TextFile.h"
#include "tools/pipeline/sources/SourceSettings.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"

#include <QSet>

namespace velmora {

class IVLMProgress;
class WriterWatch;

/// Reads records from text files, in one of two ways.
///
/// Once started it watches a drop folder: each file that its writer has finished (`WriterWatch`) goes to the work
/// folder, is read, and after its last commit, once it has stopped growing, is archived in the output folder. A file
/// that a stop or a failure interrupted is resumed where it was left; after a crash, from a bookmark at most
/// `LinesPerBookmark` lines back. Lines are read in blocks that share a commit: the bookmark follows each block. A
/// block also ends where the tree has no room for more, as the writer commits only when it is flushed. While the
/// database has no room or is away, the reading waits.
///
/// A file is followed by what it is, not by its name. One that was taken on a guess stays in the work folder, read on
/// as it grows, until its writer has closed it or it has stayed the same for `QuietTimeOfAGuess`; after that, what is
/// added to the archived file is read for `ArchiveWatchTime` more. Until a file is finished, a line waits for its end
/// and a record for its last line. Where the work file's name comes to name another file, or its bytes already read
/// change, the old file is read to its end and the new content from its start.
///
/// An import needs no `Start`: it calls one of the `Process` methods on its own thread, and `Stop` from any other
/// thread ends it at the next line, for good. They throw "Ошибка открытия файла '…'" and errors of reading.
class VLMFileDataSource final : public CVLMCommonDataSource
{
public:
    static constexpr qint64 LinesPerBookmark = HeldLines::MaxCount;
    /// A block also ends when it has been read for this long, before a writer's oldest call is due to be committed.
    static constexpr milliseconds BlockAge = HeldLines::MaxAge * 4 / 5;
    static constexpr seconds QuietTimeOfAGuess = 10min;
    static constexpr seconds ArchiveWatchTime = 24h;

    explicit VLMFileDataSource(const DataSourceContext& context, const FileSettings& settings = {});
    ~VLMFileDataSource() override;

    /// Gets each file of an import with its size in bytes, and now and then the position in it.
    void SetProgress(IVLMProgress* progress) { m_progress = progress; }
    /// How files without a byte-order mark are read: Windows-1251 unless set, or the DOS code page (CP866) for the
    /// files of an exchange that writes them so. No connection setting names it; the caller that reads such files does.
    void SetCodepage(TextEncoding encoding) { m_encoding = encoding; }

    void ProcessFile(const QString& fileName);
    /// Every file of the folder and its subfolders. Throws when there is no such folder.
    void ProcessDir(const QString& folder);
    /// The files that `ListDayFiles` finds.
    void ProcessPeriod(DateTime from, DateTime to, const QString& logDir);

private:
    void OpenConnection() override;
    void ReadLoop() override;

    /// How the reading of a file ended.
    enum class Reading
    {
        Finished,
        /// The file may grow.
        AtTemporaryEnd,
        /// Its name now names another file, or its content was rewritten: that is to be read from its start.
        Replaced,
        /// By a stop, or while the database has no room or is away.
        Interrupted,
    };
    /// What becomes of a work file that is read to its end.
    enum class Then
    {
        Stays,
        IsArchived,
        /// It was taken on a guess.
        IsArchivedAndWatched,
    };
    /// Where the reading stopped at a temporary end of a file inside a record, whose first lines the tree holds.
    struct PauseInRecord
    {
        QString fileName;
        quint64 inode = 0;
        qint64 position = 0;
    };

    bool WaitForNextScan() const;
    void Scan();
    bool ReadOn(const QString& fileName);
    bool ReadOnInWork(const QString& fileName);
    bool ReadOnArchived(const QString& fileName);
    Reading ReadWorkFile(const QString& fileName, bool isFinished, Then then);
    void EndPauseInRecord() noexcept;
    bool Commit(FlushReason reason);
    QString MoveToFolder(const QString& fileName, const QString& folder) const;

    void ProcessFiles(const QStringList& fileNames);
    std::unique_ptr<CTextFile> OpenFile(const QString& fileName) const;
    bool ReadLines(CTextFile& file, qint64 count);

    const FileSettings m_settings;
    IVLMProgress* m_progress = nullptr;
    TextEncoding m_encoding = TextEncoding::Ansi;
    Clock::Tick m_lastScan;
    /// Of the input and work folders, from the first start on; these and the rest are used by the work thread.
    std::unique_ptr<WriterWatch> m_inputWatch;
    std::unique_ptr<WriterWatch> m_workWatch;
    /// The names in the work folder of the files whose writers had closed them when they were taken. Any other, also
    /// one that was there before the start, was taken on a guess.
    QSet<QString> m_closedWhenTaken;
    /// The archived files whose growth has been reported.
    QSet<QString> m_grownArchives;
    bool m_mayWatchArchives = true;
    /// Where the current record began, in the file being read.
    qint64 m_recordStart = 0;
    std::optional<PauseInRecord> m_pause;
};

} // namespace velmora
