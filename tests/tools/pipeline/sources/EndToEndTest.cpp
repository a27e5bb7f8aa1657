#include "FarEnds.h"
#include "common/CodePage.h"
#include "common/DayFile.h"
#include "common/Files.h"
#include "support/AwayDatabase.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/FullDatabase.h"
#include "support/Support.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/chain/CallChain.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/sources/VLMComDataSource.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"
#include "tools/pipeline/sources/VLMTcpDataSource.h"

#include <QDir>

namespace velmora::test {
namespace {

/// Calls of the first device that last `first`, `first` + 1 and so on seconds, each with the account code "ИВАНОВ".
QString Records(int first, int count)
{
    QString lines;
    for (int duration = first; duration < first + count; ++duration)
        lines += QString("26/12/26 09:41     201 02 88121234567                    %1 ИВАНОВ\r\n")
                     .arg(QTime(0, 0).addSecs(duration).toString("HH:mm''ss"));
    return lines;
}

/// A source with the whole chain of the first device behind it. The duplicate test is off, so that it hides nothing.
class FromSourceToDatabase : public DatabaseTest
{
protected:
    FromSourceToDatabase()
    {
        m_device.Load(1);
        m_device.isCheckUniqueCdr = false;
    }
    ~FromSourceToDatabase() override { Stop(); }

    template <typename Source, typename Settings>
    void Start(const Settings& settings)
    {
        Stop();
        source = std::make_unique<Source>(DataSourceContext{m_device, m_log}, settings);
        m_chain.emplace(CallChain::Purpose::Connection, *source, m_device, m_log, last);
        ASSERT_TRUE(source->Start()) << m_log.Lines().join('\n');
    }
    void Stop()
    {
        if (source)
            source->StopAndWait();
    }

    const CallChain& Chain() const { return *m_chain; }
    const RecordingLog& Log() const { return m_log; }
    /// Of the day of the records; none while there is no such file.
    QStringList DayFileLines() const
    {
        const QString path = DayFilePath(m_device.ExpandedLogDir(), At("2026-12-26"));
        return FileExists(path) ? ReadConfigLines(path) : QStringList();
    }
    qint64 StoredCount() const { return Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call]"); }
    void ExpectEachStoredOnce(int count) const
    {
        EXPECT_EQ(StoredCount(), count);
        EXPECT_EQ(Db().ScalarInt("SELECT COUNT(DISTINCT [Duration]) FROM [pbx_call] WHERE [AcctCode] = 'ИВАНОВ'"),
                  count);
    }

    /// The calls stored with their subscriber, and a price without errors.
    qint64 PricedCount() const
    {
        return Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call] c JOIN [pbx_call_info] i ON i.[CallId] = c.[Id] "
                              "WHERE [AbonentId] = 3 AND [CallStatusId] = 1 AND [CurrencyRateId] > 0");
    }

    /// The reports of each line: those of the nodes and the errors that its call carries to the error log.
    std::map<QString, int> ReportsOfEachLine() const
    {
        std::map<QString, int> reports;
        for (const RecordingLog::Entry& entry : m_log.Entries())
            ++reports[entry.param];
        for (const VLMCall& call : last.Calls())
            reports[call.rawString] += static_cast<int>(call.errors.size());
        return reports;
    }

    /// The writer's reports, without their details.
    QStringList WriterReports() const
    {
        QStringList reports;
        for (const RecordingLog::Entry& entry : m_log.Entries())
        {
            if (entry.source == "DBDataWriter")
                reports.append(entry.message.section('.', 0, 0));
        }
        return reports;
    }

    FakeClock clock{At("2026-12-26 10:00:00")};
    /// Before the writer's connection opens.
    FullDatabase disk{Db()};
    CallRecorder last;
    std::unique_ptr<CVLMCommonDataSource> source;

private:
    VLMDevice m_device;
    RecordingLog m_log;
    std::optional<CallChain> m_chain;
};

const QString NoRoom = "В базе данных нет места";
const QString RoomAgain = "Место в базе данных появилось: звонки снова сохраняются";
const QString Away = "Нет соединения с базой данных";
const QString Back = "Соединение с базой данных восстановлено: звонки снова сохраняются";
VLM_ON_BOTH_ENGINES(FromSourceToDatabase);

TEST_P(FromSourceToDatabase, OverTelnetWithALogin)
{
    TcpExchange exchange;
    Start<VLMTcpDataSource>(TcpSettings{.port = exchange.Port(), .login = "SMDR", .password = "PCCSMDR"});
    exchange.Accept();
    exchange.Send("\xFF\xFD\x18\r\n-");
    EXPECT_EQ(exchange.Receive(8), "\xFF\xFB\x18SMDR\r");
    exchange.Send("\r\nEnter Password:");
    EXPECT_EQ(exchange.Receive(8), "PCCSMDR\r");

    const QByteArray stream = "*******\r" + ToAnsi(Records(1, 300));
    exchange.Send(stream.first(120));
    ASSERT_TRUE(WaitUntil([&] { return StoredCount() == 1; })) << "a line with nothing behind it is committed at once";
    for (qsizetype sent = 120; sent < stream.size(); sent += 333)
        exchange.Send(stream.mid(sent, 333));
    exchange.HangUp();

    ASSERT_TRUE(WaitUntil([&] { return source->Status() == WorkThreadStatus::Closed; }));
    ExpectEachStoredOnce(300);
}

TEST_P(FromSourceToDatabase, OverAPseudoTerminal)
{
    PseudoTerminal terminal;
    Start<VLMComDataSource>(ComSettings{.portName = terminal.PortName(), .baudRate = 115200});

    const QByteArray stream = ToOem(Records(1, 300));
    for (qsizetype sent = 0; sent < stream.size(); sent += 333)
        terminal.Send(stream.mid(sent, 333));

    ASSERT_TRUE(WaitUntil([&] { return StoredCount() >= 300; }));
    Stop();
    ExpectEachStoredOnce(300);
}

TEST_P(FromSourceToDatabase, FromTwoFilesOfOneNameWithAStopInTheFirst)
{
    const QDir root(Installation().TempPath("pbx.example.org"));
    const FileSettings folders{root.filePath("in"), root.filePath("work"), root.filePath("out")};
    const auto archivedCount = [&] {
        clock.Advance(folders.scanPeriod);
        return QDir(folders.outDir).entryList(QDir::Files).size();
    };
    last.onCall = [&](const VLMCall& call) {
        if (call.duration == 1s)
            source->Stop();
    };

    WriteFile(folders.inDir + "/calls.txt", ToAnsi(Records(1, 2500)));
    Start<VLMFileDataSource>(folders);
    ASSERT_TRUE(WaitUntil([&] { return archivedCount() > 0 || source->IsThreadClosed(); }));
    EXPECT_LT(StoredCount(), 2500);

    Start<VLMFileDataSource>(folders);
    ASSERT_TRUE(WaitUntil([&] { return archivedCount() == 1; }));
    EXPECT_EQ(StoredCount(), 2500);
    WriteFile(folders.inDir + "/calls.txt", ToAnsi(Records(2501, 10)));
    ASSERT_TRUE(WaitUntil([&] { return archivedCount() == 2; }));
    ExpectEachStoredOnce(2510);
}

TEST_P(FromSourceToDatabase, FromAFileThatACrashCutAfterACommitStoresAndWritesNothingTwice)
{
    const QDir root(Installation().TempPath("pbx"));
    const FileSettings folders{root.filePath("in"), root.filePath("work"), root.filePath("out")};
    const QString bookmark = folders.workDir + "/.calls.txt.position";
    const auto scan = [&] {
        clock.Advance(folders.scanPeriod);
        return QDir(folders.outDir).entryList(QDir::Files).size();
    };
    // As a crash after the first commit would leave it: the calls stored, and gone on to the day file, and then the
    // bookmark never written, as the folder refuses it.
    QByteArray bookmarkBefore;
    last.onCall = [&](const VLMCall&) {
        if (!bookmarkBefore.isEmpty())
            return;
        bookmarkBefore = ReadWholeFile(bookmark);
        ASSERT_TRUE(QFile::remove(bookmark) && QDir().mkdir(bookmark));
    };
    WriteFile(folders.inDir + "/calls.txt", ToAnsi(Records(1, 2500)));
    Start<VLMFileDataSource>(folders);
    ASSERT_TRUE(WaitUntil([&] { return scan() > 0 || source->IsThreadClosed(); }));
    const qint64 stored = StoredCount();
    ASSERT_GT(stored, 0);
    EXPECT_EQ(DayFileLines().size(), stored);

    last.onCall = nullptr;
    ASSERT_TRUE(QDir().rmdir(bookmark));
    WriteFile(bookmark, bookmarkBefore);
    Start<VLMFileDataSource>(folders);
    ASSERT_TRUE(WaitUntil([&] { return scan() == 1; }));
    ExpectEachStoredOnce(2500);
    EXPECT_EQ(DayFileLines(), Records(1, 2500).split("\r\n", Qt::SkipEmptyParts)) << "each line once";
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [file_bookmark]"), 0) << "none of a file that has left the folder";
}

TEST_P(FromSourceToDatabase, FromAFileOnAnOlderDatabaseSaysOnceThatItKeepsNoBookmarksAndStoresTheCalls)
{
    const QDir root(Installation().TempPath("pbx"));
    const FileSettings folders{root.filePath("in"), root.filePath("work"), root.filePath("out")};
    const auto scan = [&] {
        clock.Advance(folders.scanPeriod);
        return QDir(folders.outDir).entryList(QDir::Files).size();
    };
    Db().Run("DROP TABLE [file_bookmark]");
    WriteFile(folders.inDir + "/calls.txt", ToAnsi(Records(1, 10)));
    Start<VLMFileDataSource>(folders);
    ASSERT_TRUE(WaitUntil([&] { return scan() == 1; }));
    ExpectEachStoredOnce(10);
    EXPECT_EQ(Log().Lines(),
              QStringList{"FileSource: В базе данных нет таблицы file_bookmark: после сбоя сервера звонки "
                          "из части файла могут быть сохранены дважды, если проверка уникальности "
                          "звонка выключена. Обновите базу данных."});
}

TEST_P(FromSourceToDatabase, FromABegunFileThatWaitsWhileTheDatabaseCannotTellWhereItWasLeft)
{
    const QDir root(Installation().TempPath("pbx"));
    const FileSettings folders{root.filePath("in"), root.filePath("work"), root.filePath("out")};
    const auto scan = [&] {
        clock.Advance(folders.scanPeriod);
        return QDir(folders.outDir).entryList(QDir::Files).size();
    };
    const auto fileSourceReports = [&] {
        QStringList reports;
        for (const RecordingLog::Entry& entry : Log().Entries())
        {
            if (entry.source == "FileSource")
                reports.append(entry.message.section(':', 0, 0));
        }
        return reports;
    };
    // Begun by an earlier server, which left its bookmark.
    WriteFile(folders.workDir + "/calls.txt", ToAnsi(Records(1, 10)));
    WriteFile(folders.workDir + "/.calls.txt.position", "0");
    AwayDatabase away(Installation().Address());
    Start<VLMFileDataSource>(folders);

    // An SQLite file that moves aside stays open for the connections that have it.
    away.Leave();
    if (GetParam() == DbKind::Postgres)
    {
        ASSERT_TRUE(WaitUntil([&] { return scan() > 0 || !fileSourceReports().isEmpty(); }));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scan(), 0);
        EXPECT_EQ(fileSourceReports(), QStringList{Away});
    }
    away.Return();
    ASSERT_TRUE(WaitUntil([&] { return scan() == 1; }));
    ExpectEachStoredOnce(10);
    EXPECT_EQ(fileSourceReports(),
              GetParam() == DbKind::Postgres ? QStringList({Away, Back.section(':', 0, 0)}) : QStringList());
}

TEST_P(FromSourceToDatabase, FromAFileThatWaitsWhileTheDatabaseHasNoRoom)
{
    const QDir root(Installation().TempPath("pbx"));
    const FileSettings folders{root.filePath("in"), root.filePath("work"), root.filePath("out")};
    const QString bookmark = folders.workDir + "/.calls.txt.position";
    const auto scan = [&] {
        clock.Advance(folders.scanPeriod);
        return QDir(folders.outDir).entryList(QDir::Files).size();
    };
    WriteFile(folders.inDir + "/calls.txt", ToAnsi(Records(1, 2500)));

    disk.Fill();
    Start<VLMFileDataSource>(folders);
    ASSERT_TRUE(WaitUntil([&] { return scan() > 0 || WriterReports() == QStringList{NoRoom}; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scan(), 0);
    EXPECT_EQ(ReadWholeFile(bookmark).split(' ')[0], "0");
    EXPECT_THAT(last.Calls(), testing::IsEmpty());
    EXPECT_THAT(DayFileLines(), testing::IsEmpty()) << "a file's day file follows the commit";

    disk.Free();
    ASSERT_TRUE(WaitUntil([&] { return scan() == 1; }));
    EXPECT_EQ(WriterReports(), QStringList({NoRoom, RoomAgain}));
    ExpectEachStoredOnce(2500);

    WriteFile(folders.inDir + "/calls.txt", ToAnsi(Records(2501, 10)));
    disk.Fill();
    ASSERT_TRUE(WaitUntil([&] { return scan() > 1 || WriterReports().size() == 3; }));
    Stop();
    EXPECT_EQ(ReadWholeFile(bookmark).split(' ')[0], "0") << "a stop leaves the file for later";
    disk.Free();
    Start<VLMFileDataSource>(folders);
    ASSERT_TRUE(WaitUntil([&] { return scan() == 2; }));
    ExpectEachStoredOnce(2510);
    EXPECT_EQ(last.Calls().size(), 2510U);
    EXPECT_EQ(DayFileLines(), Records(1, 2510).split("\r\n", Qt::SkipEmptyParts)) << "each line once";
}

TEST_P(FromSourceToDatabase, FromAFileThatWaitsWhileTheDatabaseIsAway)
{
    const QDir root(Installation().TempPath("pbx"));
    const FileSettings folders{root.filePath("in"), root.filePath("work"), root.filePath("out")};
    const auto scan = [&] {
        clock.Advance(folders.scanPeriod);
        return QDir(folders.outDir).entryList(QDir::Files).size();
    };
    Db().Run("INSERT INTO [acct_code] ([DeviceId], [AcctCode], [AbonentId], [DateFrom]) VALUES (1, 'ИВАНОВ', 3, "
             "'2026-01-01')");
    AwayDatabase away(Installation().Address());
    Start<VLMFileDataSource>(folders);
    WriteFile(folders.inDir + "/calls.txt", ToAnsi(Records(1, 2500)));

    away.Leave();
    ASSERT_TRUE(WaitUntil([&] { return scan() > 0 || WriterReports() == QStringList{Away}; }));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(scan(), 0);
    EXPECT_EQ(Chain().Waiting(), VLMDbWriter::Wait::Database);
    EXPECT_EQ(ReadWholeFile(folders.workDir + "/.calls.txt.position").split(' ')[0], "0");
    EXPECT_THAT(last.Calls(), testing::IsEmpty());

    away.Return();
    ASSERT_TRUE(WaitUntil([&] { return scan() == 1; }));
    EXPECT_EQ(Chain().Waiting(), VLMDbWriter::Wait::Nothing);
    EXPECT_EQ(WriterReports(), QStringList({Away, Back}));
    ExpectEachStoredOnce(2500);
    EXPECT_EQ(PricedCount(), 2500) << "the calls read while the database was away are priced now";
}

TEST_P(FromSourceToDatabase, OverTcpWhileTheDatabaseIsAwayReportsEachLineOnceAndPricesWhenItIsBack)
{
    Db().Run("INSERT INTO [acct_code] ([DeviceId], [AcctCode], [AbonentId], [DateFrom]) VALUES (1, 'ИВАНОВ', 3, "
             "'2026-01-01')");
    AwayDatabase away(Installation().Address());
    TcpExchange exchange;
    Start<VLMTcpDataSource>(TcpSettings{.port = exchange.Port()});
    exchange.Accept();
    EXPECT_EQ(exchange.Receive(1), "\r");

    away.Leave();
    exchange.Send(ToAnsi(Records(1, 50)));
    ASSERT_TRUE(WaitUntil([&] { return last.Calls().size() == 50; }));
    std::map<QString, int> reports = ReportsOfEachLine();
    EXPECT_EQ(reports.size(), 50U);
    EXPECT_THAT(reports, testing::Each(testing::Pair(testing::_, 1)));

    away.Return();
    exchange.Send(ToAnsi(Records(51, 10)));
    ASSERT_TRUE(WaitUntil([&] { return last.Calls().size() == 60; }));
    EXPECT_EQ(PricedCount(), 10);
    ExpectEachStoredOnce(10);
}

TEST_P(FromSourceToDatabase, OverTcpWithLinesThatWaitWhileTheDatabaseHasNoRoom)
{
    TcpExchange exchange;
    Start<VLMTcpDataSource>(TcpSettings{.port = exchange.Port()});
    exchange.Accept();
    EXPECT_EQ(exchange.Receive(1), "\r");

    disk.Fill();
    exchange.Send(ToAnsi(Records(1, 300)));
    ASSERT_TRUE(WaitUntil([&] { return WriterReports() == QStringList{NoRoom}; }));
    exchange.Send(ToAnsi(Records(301, 10)));
    ASSERT_TRUE(WaitUntil([&] { return DayFileLines().size() == 310; })) << "in the day file while the calls wait";
    EXPECT_EQ(StoredCount(), 0);
    EXPECT_THAT(last.Calls(), testing::IsEmpty());

    disk.Free();
    clock.Advance(DatabaseRetryInterval);
    ASSERT_TRUE(WaitUntil([&] { return StoredCount() == 310; })) << "from a quiet exchange too";
    EXPECT_EQ(WriterReports(), QStringList({NoRoom, RoomAgain}));

    disk.Fill();
    exchange.Send(ToAnsi(Records(311, 5)));
    ASSERT_TRUE(WaitUntil([&] { return WriterReports().size() == 3; }));
    exchange.HangUp();
    ASSERT_TRUE(WaitUntil([&] { return source->Status() == WorkThreadStatus::Closed; }));
    EXPECT_EQ(last.Calls().size(), 310U) << "held across a new connection";
    Stop();
    EXPECT_EQ(last.Calls().size(), 315U) << "passed on unsaved at the end, to reach the day file";
    EXPECT_FALSE(last.Calls().back().isSaved);
    ExpectEachStoredOnce(310);
    EXPECT_EQ(DayFileLines(), Records(1, 315).split("\r\n", Qt::SkipEmptyParts)) << "each line once";
}

} // namespace
} // namespace velmora::test
