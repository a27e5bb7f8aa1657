#include "common/CodePage.h"
#include "common/DayFile.h"
#include "console/ServerControl.h"
#include "support/CallServerRig.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/FullDatabase.h"
#include "tools/pipeline/sources/FarEnds.h"
#include "vlmsrv/RawLineQueue.h"

#include <QRandomGenerator>

#include <sys/stat.h>

namespace velmora::test {
namespace {

using console::Await;

class Recording : public DatabaseTest
{
protected:
    void SetUp() override { RemoveShippedConnection(); }

    TcpExchange m_exchange;
};
VLM_ON_BOTH_ENGINES(Recording);

TEST_P(Recording, ALinkAndAFolderFeedOneServer)
{
    const VLMDevice linked = AddTcpConnection("Связь", m_exchange.Port());
    const VLMDevice folder = AddFolderConnection("Каталог");
    RunningService server;
    m_exchange.Accept();
    m_exchange.Send(PlainLines(0, 30));
    DropFile("calls.txt", PlainLines(100, 20));

    console::ServerControl panel;
    panel.StartServer("admin", TestInstallation::AdminPassword);
    for (const auto& [device, count] : {std::pair{linked, 30}, {folder, 20}})
    {
        const auto link = panel.FindDeviceConnection(device.id);
        ASSERT_TRUE(link);
        const auto outgoing = [&] {
            return Await(link->connection.GetStatistic()).byDirection[int(CallDirection::Outgoing)];
        };
        ASSERT_TRUE(WaitUntil([&, &count = count] { return outgoing().count == count; }));

        const DbRecordset stored = Db().OpenRecordset(
            "SELECT COUNT(*), SUM([Cost] + [VatAmount]) FROM [pbx_call] WHERE [DeviceId] = @Id", {{"@Id", device.id}});
        EXPECT_EQ(stored.GetInt(0), count);
        EXPECT_GT(stored.GetDouble(1), 0);
        EXPECT_NEAR(outgoing().cost, stored.GetDouble(1), 1e-6);
        EXPECT_EQ(outgoing().duration, count * 2min);
    }
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_THAT(server.Output().toStdString(), testing::ContainsRegex("Service started.*Service stopped"));
}

TEST_P(Recording, StoppingDuringABurstLosesNoLine)
{
    AddTcpConnection("Связь", m_exchange.Port());
    RunningService server;
    m_exchange.Accept();
    ASSERT_EQ(m_exchange.Receive(1), "\r");

    // Few enough for the server's socket to take them all at once.
    m_exchange.Send(PlainLines(0, 800));
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(StoredCalls(), 800);
}

TEST_P(Recording, KilledRightAfterACommitItStoresNoCallOfAFileTwice)
{
    constexpr int Calls = 30'000;
    const VLMDevice folder = AddFolderConnection("Каталог");
    Db().Run("UPDATE [device] SET [CheckUniqueCDR] = 0 WHERE [Id] = @Id", {{"@Id", folder.id}});
    // The day file holds the server up right after its first commit, as nobody reads the pipe, until it is killed.
    const QString dayFile = DayFilePath(folder.ExpandedLogDir(), At("2026-03-02"));
    CreateDirPath(QFileInfo(dayFile).path());
    ASSERT_EQ(::mkfifo(QFile::encodeName(dayFile), 0600), 0);
    DropFile("calls.txt", PlainLines(0, Calls));
    {
        RunningService server;
        ASSERT_TRUE(WaitUntil([] { return StoredCalls() > 0; }));
        server.Kill();
    }
    const qint64 storedBeforeTheKill = StoredCalls();
    ASSERT_LT(storedBeforeTheKill, Calls);
    ASSERT_TRUE(QFile::remove(dayFile));

    RunningService server;
    ASSERT_TRUE(WaitUntil([] { return FileExists(VLMSettings::DataDir() + "cdr_out/calls.txt"); }));
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(StoredCalls(), Calls);
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(DISTINCT [CallDateTime]) FROM [pbx_call]"), Calls);
    EXPECT_EQ(ReadConfigLines(dayFile),
              QString::fromLatin1(PlainLines(storedBeforeTheKill, Calls - storedBeforeTheKill))
                  .split("\r\n", Qt::SkipEmptyParts))
        << "the stored calls' lines are not written again";
}

TEST(CallServer, KilledAgainAndAgainItStoresEachCallOfAFileOnce)
{
    constexpr int Calls = 100'000;
    const TestInstallation installation;
    RemoveShippedConnection();
    ASSERT_TRUE(AddFolderConnection("Каталог").isCheckUniqueCdr);
    DropFile("calls.txt", PlainLines(0, Calls));

    for (int kills = 0; kills < 6; ++kills)
    {
        const qint64 moment =
            std::min<qint64>(StoredCalls() + QRandomGenerator::global()->bounded(1, Calls / 10), Calls);
        const Program server("vlmsrv", {"-Foreground"});
        ASSERT_TRUE(WaitUntil([&] { return StoredCalls() >= moment; }));
    }

    RunningService server;
    ASSERT_TRUE(WaitUntil([&] { return FileExists(installation.DataDir() + "cdr_out/calls.txt"); }, 5min));
    EXPECT_EQ(StoredCalls(), Calls);
    EXPECT_EQ(installation.Db().ScalarInt("SELECT COUNT(DISTINCT [CallDateTime]) FROM [pbx_call]"), Calls);
    EXPECT_EQ(installation.Db().OpenRecordset("PRAGMA integrity_check").GetString(0), "ok");
}

TEST(CallServer, KilledWhileALinksCallsWaitForRoomItHasEveryLineOfThemInTheDayFile)
{
    // Its disk is full for the server's process too.
    const TestInstallation installation(DbKind::Postgres);
    RemoveShippedConnection();
    TcpExchange exchange;
    const VLMDevice device = AddTcpConnection("Связь", exchange.Port());
    FullDatabase disk(installation.Db());
    const QString dayFile = DayFilePath(device.ExpandedLogDir(), At("2026-03-02"));
    const auto dayFileLines = [&] { return FileExists(dayFile) ? ReadConfigLines(dayFile) : QStringList(); };
    const QString errorFile = installation.DataDir() + QString("ErrorLog/Errors_%1.txt").arg(device.id);

    disk.Fill();
    {
        RunningService server;
        exchange.Accept();
        ASSERT_EQ(exchange.Receive(1), "\r");
        exchange.Send(PlainLines(0, 300));
        ASSERT_TRUE(WaitUntil([&] { return FromAnsi(ReadWholeFile(errorFile)).contains("В базе данных нет места"); }));
        ASSERT_TRUE(WaitUntil([&] { return dayFileLines().size() == 300; })) << "while their calls wait";
        server.Kill();
    }
    EXPECT_EQ(StoredCalls(), 0);

    disk.Free();
    RunningService server;
    exchange.Accept();
    ASSERT_EQ(exchange.Receive(1), "\r");
    exchange.Send(PlainLines(300, 10));
    ASSERT_TRUE(WaitUntil([&] { return StoredCalls() == 10; }));
    EXPECT_EQ(server.Terminate(), 0);
    EXPECT_EQ(dayFileLines(), QString::fromLatin1(PlainLines(0, 310)).split("\r\n", Qt::SkipEmptyParts))
        << "each line once, to be imported";
}

TEST(CallServer, APanelThatStopsReadingDelaysNothingAndGetsTheLatestLines)
{
    constexpr int Calls = 3 * server::RawLineQueue::Capacity;
    const TestInstallation installation;
    TcpExchange exchange;
    const VLMDevice device = AddTcpConnection("Связь", exchange.Port());
    RunningService server;
    exchange.Accept();
    console::ServerControl panel;
    panel.StartServer("admin", TestInstallation::AdminPassword);
    const auto link = panel.FindDeviceConnection(device.id);
    QList<QStringList> batches;
    QObject::connect(&link->connection, &org::velmora::VLMDevConnection::OnDataReady,
                     [&](const QStringList& lines) { batches << lines; });
    Await(link->connection.AdviceEvents());

    exchange.Send(PlainLines(0, 1));
    ASSERT_TRUE(WaitUntil([&] { return batches.size() == 1; }));
    exchange.Send(PlainLines(1, Calls));
    ASSERT_TRUE(WaitUntil([&] { return StoredCalls() == Calls + 1; }));
    EXPECT_EQ(batches.size(), 1);

    Await(link->connection.AcknowledgeData());
    ASSERT_TRUE(WaitUntil([&] { return batches.size() == 2; }));
    EXPECT_EQ(batches[1].size(), server::RawLineQueue::Capacity);
    EXPECT_EQ(batches[1].back() + "\r\n", PlainLines(Calls, 1));
}

} // namespace
} // namespace velmora::test
