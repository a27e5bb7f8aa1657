#include "SourceRig.h"
#include "common/CodePage.h"
#include "common/Files.h"
#include "common/VLMProgress.h"
#include "support/FakeClock.h"
#include "tools/pipeline/sources/FileMove.h"
#include "tools/pipeline/sources/FolderWalk.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"
#include "tools/pipeline/sources/WriterWatch.h"

#include <QDir>
#include <QTemporaryDir>

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <mutex>
#include <thread>

namespace velmora::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Lt;
using testing::Not;
using testing::SizeIs;

QStringList Numbers(int count)
{
    QStringList lines;
    while (lines.size() < count)
        lines.append(QString::number(lines.size()));
    return lines;
}

/// While it lives, this thread and the threads it starts see the files of other owners as the service's account does:
/// without the right to lease them, they can't tell whether such a file is open for writing. Tests run as root.
class WithoutLeaseRight
{
public:
    WithoutLeaseRight() { SetLeaseRight(false); }
    ~WithoutLeaseRight() { SetLeaseRight(true); }
    Q_DISABLE_COPY_MOVE(WithoutLeaseRight)

    /// To "nobody".
    static void GiveAway(const QString& file) { ASSERT_EQ(::chown(QFile::encodeName(file), 65534, 65534), 0); }

private:
    static void SetLeaseRight(bool on)
    {
        __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
        std::array<__user_cap_data_struct, 2> rights{};
        ASSERT_EQ(::syscall(SYS_capget, &header, rights.data()), 0);
        const quint32 lease = 1U << CAP_LEASE;
        rights[0].effective = on ? rights[0].effective | lease : rights[0].effective & ~lease;
        ASSERT_EQ(::syscall(SYS_capset, &header, rights.data()), 0);
    }
};

class FileSource : public SourceRig<VLMFileDataSource>
{
protected:
    ~FileSource() override { source.reset(); }

    QString Path(const QString& name) const { return m_root.filePath("pbx.1/" + name); }
    QStringList Entries(const QString& folder) const
    {
        return QDir(Path(folder)).entryList(QDir::Files | QDir::Hidden);
    }

    void Watch()
    {
        CreateDirPath(Path("in.d"));
        MakeSource(FileSettings{Path("in.d"), Path("work"), Path("out")});
        ASSERT_TRUE(source->Start());
    }
    /// Lets one scan period after another pass.
    [[nodiscard]] bool ScanUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            clock.Advance(30s);
            return condition();
        });
    }
    /// Drops a file of ours that holds the line `marker`, and lets scan periods pass until it is read. Files before it
    /// by their names are read first.
    [[nodiscard]] bool ScansUntilRead(const QString& marker)
    {
        WriteFile(Path("in.d/" + marker + ".txt"), marker.toUtf8());
        return ScanUntil([&] { return out.RawStrings().contains(marker); });
    }
    [[nodiscard]] bool Archives(qsizetype count)
    {
        return ScanUntil([&] { return Entries("out").size() == count; });
    }
    /// Scan periods of 30 s pass, a few at most, until a scan reads a file of ours that holds the line `marker`.
    [[nodiscard]] bool ScanOnce(const QString& marker)
    {
        WriteFile(Path("in.d/" + marker + ".txt"), marker.toUtf8() + "\n");
        for (int period = 0; period < 100; ++period)
        {
            clock.Advance(30s);
            if (WaitUntil([&] { return out.RawStrings().contains(marker); }, 200ms))
                return true;
        }
        return false;
    }
    /// A writer of another account, which still has the file open.
    static void OpenAsAnotherAccount(QFile& writer, const QString& fileName, QByteArrayView start)
    {
        CreateDirPath(QFileInfo(fileName).path());
        writer.setFileName(fileName);
        ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        WithoutLeaseRight::GiveAway(fileName);
        writer.write(start.data(), start.size());
    }

    FakeClock clock;

private:
    QTemporaryDir m_root;
};

TEST_F(FileSource, ResumesAStoppedFileBetweenTwoRecords)
{
    struct PairsOfLines : CVLMCallProcessor
    {
        void ProcessCall(VLMCall&) override { isOpen = !isOpen; }
        bool HasUnfinishedRecord() const override { return isOpen; }
        bool isOpen = false;
    } pairs;
    out.AddChildProcessor(pairs);
    out.onCall = [&](const VLMCall& call) {
        EXPECT_THAT(Entries("out"), IsEmpty());
        if (call.rawString == "1100")
            source->Stop();
    };
    WriteFile(Path("in.d/calls.txt"), EncodeTextFile(Numbers(1200).join("\r\n"), TextEncoding::Utf16));

    Watch();
    ASSERT_TRUE(ScanUntil([&] { return source->IsThreadClosed(); }));
    EXPECT_EQ(out.FlushedCount(), 1102u);

    Watch();
    ASSERT_TRUE(Archives(1));
    source->StopAndWait();
    EXPECT_EQ(out.RawStrings(), Numbers(1200));
    EXPECT_THAT(Entries("work"), IsEmpty());
}

TEST_F(FileSource, EndsABlockThatTakesLongSoThatItsLinesAreCommittedBeforeAWriterWouldDoItAlone)
{
    std::vector<std::size_t> flushedBefore;
    out.onCall = [&](const VLMCall& call) {
        flushedBefore.push_back(out.FlushedCount());
        if (call.rawString == "0")
            std::this_thread::sleep_for(VLMFileDataSource::BlockAge);
    };
    WriteFile(Path("in.d/calls.txt"), Numbers(3).join("\r\n").toUtf8());

    // One scan, and then only the time that the first call takes, which a scan period passing meanwhile would cut
    // short.
    Watch();
    clock.Advance(30s);
    ASSERT_TRUE(WaitUntil([&] { return Entries("out").size() == 1; }));
    source->StopAndWait();
    EXPECT_THAT(flushedBefore, ElementsAre(0, 1, 1));
}

TEST_F(FileSource, EndsABlockWhereItsTreeHasNoRoomSoThatTheBookmarkFollowsEachCommit)
{
    HoldingNode writer(2);
    out.AddChildProcessor(writer);
    std::vector<qint64> linesPastTheBookmark;
    out.onCall = [&](const VLMCall& call) {
        const qint64 bookmark = ReadWholeFile(Path("work/.calls.txt.position")).split(' ')[0].toLongLong();
        linesPastTheBookmark.push_back(call.rawString.toInt() - 1 - bookmark / 2);
    };
    WriteFile(Path("in.d/calls.txt"), "1\n2\n3\n4\n5\n");

    Watch();
    ASSERT_TRUE(Archives(1));
    source->StopAndWait();
    EXPECT_THAT(linesPastTheBookmark, AllOf(SizeIs(5), Each(Lt(2))));

    out.onCall = nullptr;
    MakeSource();
    source->ProcessFile(Path("out/calls.txt"));
    EXPECT_EQ(out.FlushedCount(), 10u);
}

TEST_F(FileSource, ReadsAWorkFileFromItsStartWhenItIsNotTheFileItsBookmarkWasMadeFor)
{
    const QString work = Path("work/calls.txt");
    const QString bookmark = Path("work/.calls.txt.position");
    const QString replaced = "FileSource: Файл '" + work + "' заменён другим: он читается с начала";
    const QString shrunk = "FileSource: Файл '" + work + "' короче, чем был прочитан: он читается с начала";
    struct Case
    {
        const char* change;
        std::function<void()> make;
        QStringList lines;
        QString report;
    };
    const Case cases[] = {
        {"rewritten in place",
         [&] { WriteFile(work, "b1\nb2\nb3\nb4\nb5\nb6\n"); },
         {"b1", "b2", "b3", "b4", "b5", "b6"},
         replaced},
        {"replaced by another file",
         [&] {
             WriteFile(work + ".new", "b1\nb2\nb3\nb4\nb5\nb6\n");
             ASSERT_EQ(::rename(QFile::encodeName(work + ".new"), QFile::encodeName(work)), 0);
         },
         {"b1", "b2", "b3", "b4", "b5", "b6"},
         replaced},
        {"cut below its bookmark", [&] { ASSERT_TRUE(QFile::resize(work, 4)); }, {"a1", "a"}, shrunk},
        {"grown past its bookmark",
         [&] {
             QFile file(work);
             ASSERT_TRUE(file.open(QIODevice::Append) && file.write("a6\n") == 3);
         },
         {"a4", "a5", "a6"},
         {}},
        {"with an older version's bookmark",
         [&] { WriteFile(bookmark, ReadWholeFile(bookmark).split(' ')[0]); },
         {"a4", "a5"},
         {}},
    };

    QString stopAt;
    out.onCall = [&](const VLMCall& call) {
        if (call.rawString == stopAt)
            source->Stop();
    };
    for (qsizetype archived = 0; const Case& test : cases)
    {
        WriteFile(Path("in.d/calls.txt"), "a1\na2\na3\na4\na5\n");
        stopAt = "a3";
        Watch();
        ASSERT_TRUE(ScanUntil([&] { return source->IsThreadClosed(); })) << test.change;
        test.make();
        out.calls.clear();
        const qsizetype logged = log.Lines().size();

        // Stopped once more after the first line, to show that the report is made once.
        stopAt = test.lines[0];
        Watch();
        ++archived;
        ASSERT_TRUE(ScanUntil([&] { return source->IsThreadClosed() || Entries("out").size() == archived; }));
        source->StopAndWait();
        stopAt.clear();
        Watch();
        ASSERT_TRUE(Archives(archived)) << test.change;
        source->StopAndWait();

        EXPECT_EQ(out.RawStrings(), test.lines) << test.change;
        EXPECT_EQ(log.Lines().mid(logged), test.report.isEmpty() ? QStringList() : QStringList{test.report})
            << test.change;
    }
}

TEST_F(FileSource, NeverRereadsAFileThatCannotBeArchived)
{
    Watch();
    QDir().rmdir(Path("out"));
    WriteFile(Path("in.d/calls.txt"), "first");
    ASSERT_TRUE(ScanUntil([&] { return log.Lines().size() >= 2; }));
    EXPECT_EQ(log.Lines()[0], QString("FileSource: Не удалось переместить файл '%1' в '%2'")
                                  .arg(Path("work/calls.txt"), Path("out/calls.txt")));

    WriteFile(Path("in.d/calls.txt"), "second");
    ASSERT_TRUE(ScanUntil([&] { return out.FlushedCount() == 2; }));
    CreateDirPath(Path("out"));
    ASSERT_TRUE(Archives(2));
    EXPECT_THAT(out.RawStrings(), ElementsAre("first", "second"));
}

TEST_F(FileSource, TakesAFileOnlyWhenItIsWrittenAndFromItsBeginning)
{
    WriteFile(Path("work/.growing.txt.position"), "4");
    WriteFile(Path("in.d/ready.txt"), "ready");
    QFile growing(Path("in.d/growing.txt"));
    ASSERT_TRUE(growing.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    growing.write("one half, ");

    Watch();
    ASSERT_TRUE(Archives(1));
    growing.write("the other");
    growing.close();
    ASSERT_TRUE(Archives(2));
    EXPECT_THAT(out.RawStrings(), ElementsAre("ready", "one half, the other"));
}

TEST_F(FileSource, TakesAnotherAccountsFileOnlyOnceItsWriterHasClosedIt)
{
    const WithoutLeaseRight asTheService;
    Watch();
    QFile writer(Path("in.d/calls.txt"));
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    WithoutLeaseRight::GiveAway(writer.fileName());
    writer.write("1\n2\n");
    // One moved in whole is taken at once.
    WriteFile(Path("in.d/.moved.txt"), "moved\n");
    WithoutLeaseRight::GiveAway(Path("in.d/.moved.txt"));
    ASSERT_TRUE(QFile::rename(Path("in.d/.moved.txt"), Path("in.d/moved.txt")));

    for (const char* marker : {"scan1", "scan2", "scan3"})
        ASSERT_TRUE(ScansUntilRead(marker));
    EXPECT_THAT(Entries("in.d"), ElementsAre("calls.txt"));

    writer.write("3\n4\n");
    writer.close();
    ASSERT_TRUE(ScansUntilRead("scan4"));
    EXPECT_THAT(out.RawStrings(), ElementsAre("moved", "scan1", "scan2", "scan3", "1", "2", "3", "4", "scan4"));
}

TEST_F(FileSource, TakesAFileThatNoWordCameForOnceItHasStayedTheSameAndReadsOnWhatItsWriterAdds)
{
    // It writes more once the file has been read to its end.
    struct WriterGoesOn : CVLMCallProcessor
    {
        void ProcessCall(VLMCall& call) override
        {
            atTheEnd = call.rawString == "2";
            ProcessChildren(call);
        }
        void Flush(FlushReason reason) override
        {
            if (std::exchange(atTheEnd, false))
                file.write("3\n4\n");
            CVLMCallProcessor::Flush(reason);
        }
        QFile file;
        bool atTheEnd = false;
    } writer;
    out.AddChildProcessor(writer);
    const WithoutLeaseRight asTheService;
    CreateDirPath(Path("in.d"));
    writer.file.setFileName(Path("in.d/calls.txt"));
    ASSERT_TRUE(writer.file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    WithoutLeaseRight::GiveAway(writer.file.fileName());
    writer.file.write("1\n2\n");

    // The scan that reads "first" sees it for the first time: it was there before the start, so no word of its writer
    // can come.
    QStringList inputAtFirst;
    out.onCall = [&](const VLMCall& call) {
        if (call.rawString == "first")
            inputAtFirst = Entries("in.d");
    };
    Watch();
    ASSERT_TRUE(ScansUntilRead("first"));
    EXPECT_THAT(inputAtFirst, ElementsAre("calls.txt"));
    ASSERT_TRUE(ScansUntilRead("second"));
    source->StopAndWait();
    EXPECT_THAT(out.RawStrings(), ElementsAre("first", "1", "2", "3", "4", "second"));
}

TEST_F(FileSource, KeepsTheWordOfAFileMadeAfterTheFolderWasListed)
{
    const WithoutLeaseRight asTheService;
    CreateDirPath(Path("in.d"));
    WriterWatch watch(Path("in.d"), log, "FileSource");
    const QStringList listedBefore = ListFiles(Path("in.d"));
    QFile writer;
    OpenAsAnotherAccount(writer, Path("in.d/calls.txt"), "1\n");

    EXPECT_THAT(watch.FinishedOf(listedBefore), IsEmpty());
    // Its writer has it open, which the ten-second rule must not overrule.
    for (int scan = 0; scan < 3; ++scan)
    {
        clock.Advance(30s);
        EXPECT_THAT(watch.FinishedOf(ListFiles(Path("in.d"))), IsEmpty()) << scan;
    }
    writer.close();
    const QList<WriterWatch::Finished> finished = watch.FinishedOf(ListFiles(Path("in.d")));
    ASSERT_THAT(finished, SizeIs(1));
    EXPECT_EQ(finished[0].file, Path("in.d/calls.txt"));
    EXPECT_EQ(finished[0].finish, WriterWatch::Finish::Closed);
}

TEST_F(FileSource, SaysOnceThatAFolderIsWatchedByTimeAloneWhereTheSystemHasNoWatchToGive)
{
    const WithoutLeaseRight asTheService;
    CreateDirPath(Path("in.d"));
    std::optional<WriterWatch> watch;
    {
        // No descriptor is left for the watch.
        rlimit limit = {};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        rlimit low = limit;
        low.rlim_cur = rlim_t(lowestFree);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
        watch.emplace(Path("in.d"), log, "FileSource");
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
    QFile writer;
    OpenAsAnotherAccount(writer, Path("in.d/calls.txt"), "1\n");

    QList<WriterWatch::Finished> finished;
    for (int scan = 0; scan < 3 && finished.isEmpty(); ++scan)
    {
        finished = watch->FinishedOf(ListFiles(Path("in.d")));
        clock.Advance(WriterWatch::QuietTime);
    }
    ASSERT_THAT(finished, SizeIs(1));
    EXPECT_EQ(finished[0].finish, WriterWatch::Finish::Guessed);
    EXPECT_THAT(log.Lines(),
                ElementsAre("FileSource: Система не сообщает, когда закрыты файлы каталога '" + Path("in.d") + "' (" +
                            qt_error_string(EMFILE) + "): он отслеживается только по времени"));
}

TEST_F(FileSource, ReadsAFileTakenOnAGuessOnUntilItsWriterHasClosedIt)
{
    const WithoutLeaseRight asTheService;
    QFile writer;
    struct Case
    {
        const char* guess;
        std::function<void()> beforeTheStart;
        std::function<void()> beforeTheSecondScan;
    };
    const Case cases[] = {
        {"there before the start", [&] { OpenAsAnotherAccount(writer, Path("in.d/calls.txt"), "1\n2\n"); }, [] {}},
        {"moved in while its writer had it open",
         [&] { OpenAsAnotherAccount(writer, Path("elsewhere/calls.txt"), "1\n2\n"); },
         [&] { ASSERT_TRUE(QFile::rename(Path("elsewhere/calls.txt"), Path("in.d/calls.txt"))); }},
    };
    for (const Case& test : cases)
    {
        out.calls.clear();
        test.beforeTheStart();
        Watch();
        ASSERT_TRUE(ScanOnce("s1")) << test.guess;
        test.beforeTheSecondScan();
        // The second scan takes it on a guess, and three more see its writer pause for longer than the guess allowed.
        for (const char* marker : {"s2", "s3", "s4", "s5"})
            ASSERT_TRUE(ScanOnce(marker)) << test.guess;
        EXPECT_THAT(Entries("out"), Not(Contains("calls.txt"))) << test.guess;

        writer.write("3\n4");
        ASSERT_TRUE(ScanOnce("s6")) << test.guess;
        writer.close();
        ASSERT_TRUE(ScanOnce("s7")) << test.guess;
        ASSERT_TRUE(WaitUntil([&] { return Entries("out").contains("calls.txt"); })) << test.guess;
        source->StopAndWait();

        EXPECT_THAT(out.RawStrings(), ElementsAre("s1", "1", "2", "s2", "s3", "s4", "s5", "3", "s6", "4", "s7"))
            << test.guess;
        EXPECT_THAT(Entries("out"), Not(Contains(".calls.txt.position"))) << test.guess;
        EXPECT_THAT(log.Lines(), IsEmpty()) << test.guess;
        QDir(Path("out")).removeRecursively();
    }
}

TEST_F(FileSource, ReadsWhatIsAddedToAFileArchivedOnAGuessAndSaysSoOnce)
{
    const WithoutLeaseRight asTheService;
    QFile writer;
    OpenAsAnotherAccount(writer, Path("in.d/calls.txt"), "1\n");
    Watch();
    ASSERT_TRUE(ScanOnce("s1"));
    ASSERT_TRUE(ScanOnce("s2"));
    clock.Advance(VLMFileDataSource::QuietTimeOfAGuess);
    ASSERT_TRUE(ScanOnce("s3"));
    EXPECT_THAT(Entries("out"), Contains("calls.txt"));

    const auto numbers = [&] {
        QStringList lines = out.RawStrings();
        lines.removeIf([](const QString& line) { return line.startsWith('s'); });
        return lines;
    };
    writer.write("2\n");
    ASSERT_TRUE(ScanUntil([&] { return numbers().size() == 2; }));
    // A last line without its end is read once the watch is over, after which nothing more is read.
    writer.write("3");
    ASSERT_TRUE(ScanUntil([&] { return numbers().size() == 3; }));
    ASSERT_TRUE(ScanUntil([&] { return !Entries("out").contains(".calls.txt.position"); }));
    writer.write("4\n");
    ASSERT_TRUE(ScansUntilRead("s8"));
    source->StopAndWait();

    EXPECT_THAT(numbers(), ElementsAre("1", "2", "3"));
    EXPECT_THAT(log.Lines(), ElementsAre("FileSource: Файл '" + Path("out/calls.txt") +
                                         "' дописан после того, как был перенесён в исходящий каталог: дописанное "
                                         "читается"));
}

/// Two lines a record; one left alone at the end of the input goes on as it is. Filled on the source's thread.
class Records : public CVLMCallProcessor
{
public:
    void ProcessCall(VLMCall& call) override
    {
        const std::lock_guard lock(m_mutex);
        if (m_first)
            m_records.append(*std::exchange(m_first, std::nullopt) + "+" + call.rawString);
        else
            m_first = call.rawString;
    }
    void Flush(FlushReason reason) override
    {
        const std::lock_guard lock(m_mutex);
        if (reason == FlushReason::EndOfInput && m_first)
            m_records.append(*std::exchange(m_first, std::nullopt));
    }
    bool HasUnfinishedRecord() const override
    {
        const std::lock_guard lock(m_mutex);
        return m_first.has_value();
    }
    QStringList Passed() const
    {
        const std::lock_guard lock(m_mutex);
        return m_records;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<QString> m_first;
    QStringList m_records;
};

TEST_F(FileSource, PassesOnARecordOnlyWithItsLastLineWhileItsFileGrows)
{
    Records records;
    out.AddChildProcessor(records);
    const WithoutLeaseRight asTheService;
    QFile writer;
    OpenAsAnotherAccount(writer, Path("in.d/calls.txt"), "1a\n1b\n2a\n2");

    Watch();
    ASSERT_TRUE(ScanUntil([&] { return !records.Passed().isEmpty(); }));
    writer.write("b\n");
    writer.close();
    ASSERT_TRUE(Archives(1));
    source->StopAndWait();
    EXPECT_THAT(records.Passed(), ElementsAre("1a+1b", "2a+2b"));
}

TEST_F(FileSource, AStopWhileARecordWaitsForItsLastLinePassesItOnOnce)
{
    Records records;
    out.AddChildProcessor(records);
    const WithoutLeaseRight asTheService;
    QFile writer;
    OpenAsAnotherAccount(writer, Path("in.d/calls.txt"), "1a\n1b\n2a\n");

    Watch();
    ASSERT_TRUE(ScanUntil([&] { return !records.Passed().isEmpty(); }));
    source->StopAndWait();
    writer.write("2b\n");
    writer.close();
    Watch();
    ASSERT_TRUE(Archives(1));
    source->StopAndWait();
    EXPECT_THAT(records.Passed(), ElementsAre("1a+1b", "2a", "2b"));
}

TEST_F(FileSource, ArchivesAFileThatEndsInHalfACharacterAndSaysSoOnce)
{
    WriteFile(Path("in.d/calls.txt"), EncodeTextFile(u"1\r\n2\r\n", TextEncoding::Utf16) + "\x33");
    Watch();
    ASSERT_TRUE(Archives(1));
    ASSERT_TRUE(ScansUntilRead("next"));
    source->StopAndWait();
    EXPECT_THAT(out.RawStrings(), ElementsAre("1", "2", "next"));
    EXPECT_THAT(log.Lines(), ElementsAre("FileSource: Конец файла '" + Path("work/calls.txt") +
                                         "' повреждён: последний символ неполон и не прочитан"));
}

TEST_F(FileSource, ReadsTheNewContentOfAWorkFileThatIsReplacedWhileItIsRead)
{
    const QString work = Path("work/calls.txt");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"replaced by another file",
         [&] {
             WriteFile(Path("work/.new"), "b1\nb2\nb3\nb4\nb5\nb6\n");
             ASSERT_EQ(::rename(QFile::encodeName(Path("work/.new")), QFile::encodeName(work)), 0);
         }},
        {"rewritten in place", [&] { WriteFile(work, "b1\nb2\nb3\nb4\nb5\nb6\n"); }},
    };
    for (qsizetype archived = 0; const auto& [change, make] : changes)
    {
        out.calls.clear();
        const qsizetype logged = log.Lines().size();
        // A binding of its own, which a lambda may capture.
        const std::function<void()>& makeIt = make;
        out.onCall = [&](const VLMCall& call) {
            if (call.rawString == "a2")
                makeIt();
        };
        WriteFile(Path("in.d/calls.txt"), "a1\na2\na3\na4\na5\n");
        Watch();
        ASSERT_TRUE(Archives(++archived)) << change;
        source->StopAndWait();

        EXPECT_THAT(out.RawStrings(), ElementsAre("a1", "a2", "a3", "a4", "a5", "b1", "b2", "b3", "b4", "b5", "b6"))
            << change;
        EXPECT_EQ(log.Lines().mid(logged),
                  QStringList{"FileSource: Файл '" + work + "' заменён другим: он читается с начала"})
            << change;
        EXPECT_THAT(Entries("work"), IsEmpty()) << change;
    }
}

TEST_F(FileSource, RefusesToArchiveIntoItsInputFolder)
{
    MakeSource(FileSettings{Path("in/*.txt"), Path("work"), Path("work/../in/")});
    EXPECT_FALSE(source->Start());
    EXPECT_THAT(log.Lines(),
                ElementsAre("FileDataSource: Входящий, рабочий и исходящий каталоги должны быть разными!"));
}

TEST_F(FileSource, MovesAcrossFileSystemsWithoutReplacing)
{
    const QTemporaryDir memory("/dev/shm/velmora-XXXXXX");
    WriteFile(Path("calls.txt"), "new");
    WriteFile(memory.filePath("calls.txt"), "old");

    EXPECT_FALSE(MoveFile(Path("calls.txt"), memory.filePath("calls.txt")));
    const QString target = FreePathIn(memory.path(), Path("calls.txt"));
    EXPECT_TRUE(MoveFile(Path("calls.txt"), target));

    EXPECT_EQ(ReadWholeFile(memory.filePath("calls.txt")) + ReadWholeFile(target), "oldnew");
    EXPECT_EQ(QDir(memory.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    EXPECT_THAT(Entries(""), IsEmpty());
}

TEST_F(FileSource, ImportsAPeriodOrAWholeTree)
{
    for (const char* name :
         {"2026/11/20261130.txt", "2026/12/20261201.TXT", "2026/12/20261202.txt", "2026/2026113x.txt", "20261129.txt"})
        WriteFile(Path(name), name);
    QFile::link(Path(""), Path("2026/circle"));
    MakeSource();

    source->ProcessPeriod(At("2026-11-30 12:00:00"), At("2026-12-01"), Path(""));
    EXPECT_THAT(out.RawStrings(), ElementsAre("2026/11/20261130.txt", "2026/12/20261201.TXT"));
    source->ProcessDir(Path(""));
    EXPECT_EQ(out.FlushedCount(), 2u + 5u);

    EXPECT_EQ(ThrownText([&] { source->ProcessFile(Path("none")); }), "Ошибка открытия файла '" + Path("none") + "'");
    EXPECT_EQ(ThrownText([&] { source->ProcessDir(Path("none")); }), "Не найден каталог '" + Path("none") + "'");
}

TEST_F(FileSource, AnImportShowsProgressAndStopsAtTheNextLine)
{
    struct Progress : IVLMProgress
    {
        void SetFileName(const QString& name) override { fileNames.append(name); }
        void SetRange(qint64, qint64 high) override { size = high; }
        void SetCurrent(qint64 value) override { position = value; }
        QStringList fileNames;
        qint64 size = 0;
        qint64 position = 0;
    } progress;
    WriteFile(Path("a.txt"), ToOem(u"раз\n\nдва\nтри\n"));
    WriteFile(Path("b.txt"), "never");
    MakeSource();
    source->SetProgress(&progress);
    source->SetCodepage(TextEncoding::Oem);
    source->SetOperationId(7);
    out.onCall = [&](const VLMCall& call) {
        if (call.rawString == "два")
            source->Stop();
    };

    source->ProcessDir(Path("*.txt"));
    EXPECT_THAT(out.RawStrings(), ElementsAre("раз", "два"));
    EXPECT_EQ(out.FlushedCount(), 2u);
    EXPECT_EQ(out.Calls()[0].operationId, 7);
    EXPECT_THAT(progress.fileNames, ElementsAre(Path("a.txt")));
    EXPECT_EQ(std::pair(progress.position, progress.size), std::pair(9LL, 13LL));
}

} // namespace
} // namespace velmora::test
