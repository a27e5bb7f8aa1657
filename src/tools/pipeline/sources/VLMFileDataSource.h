#pragma once

#include "common/TextFile.h"
#include "tools/pipeline/core/StoredBookmarks.h"
#include "tools/pipeline/sources/Bookmark.h"
#include "tools/pipeline/sources/SourceSettings.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"

namespace velmora {

class FileProgress;
class IVLMProgress;
class WriterWatch;

/// Reads records from text files, in one of two ways.
///
/// Once started it watches a drop folder: each file that its writer has finished (`WriterWatch`) goes to the work
/// folder, is read, and after its last commit, once it has stopped growing, is archived in the output folder. A file
/// that a stop, a failure or a crash interrupted is resumed where its stored calls end (`FileProgress`). Lines are
/// read in blocks that share a commit, and the place that a block ends at commits with its calls. A block also ends
/// where the tree has no room for more, as the writer commits only when it is flushed. While the database has no room
/// or is away, the reading waits.
///
/// An import needs no `Start`: it calls one of the `Process` methods on its own thread, and `Stop` from any other
/// thread ends it at the next line, for good. They throw "Ошибка открытия файла '…'" and errors of reading.
class VLMFileDataSource final : public CVLMCommonDataSource
{
public:
    static constexpr qint64 LinesPerBookmark = HeldLines::MaxCount;
    /// A block also ends when it has been read for this long, before a writer's oldest call is due to be committed.
    static constexpr milliseconds BlockAge = HeldLines::MaxAge * 4 / 5;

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

    bool WaitForNextScan() const;
    void Scan();
    bool ReadWorkFile(const QString& fileName);
    std::optional<Bookmark::Place> LoadProgress(const FileProgress& progress);
    static bool ForgetProgress(const FileProgress& progress);
    bool Commit(FlushReason reason);
    void MoveToFolder(const QString& fileName, const QString& folder) const;

    void ProcessFiles(const QStringList& fileNames);
    std::unique_ptr<CTextFile> OpenFile(const QString& fileName) const;
    bool ReadLines(CTextFile& file, qint64 count);

    const FileSettings m_settings;
    const int m_deviceId;
    IVLMProgress* m_progress = nullptr;
    TextEncoding m_encoding = TextEncoding::Ansi;
    Clock::Tick m_lastScan;
    /// Of the input folder, from the first start on; used by the work thread.
    std::unique_ptr<WriterWatch> m_inputWatch;
    /// Where the database keeps them; used by the work thread.
    std::optional<StoredBookmarks> m_storedBookmarks;
    /// That the database could not be asked where a file was left.
    bool m_isAwayReported = false;
};

} // namespace velmora
