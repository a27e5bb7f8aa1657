#include "common/CodePage.h"
#include "common/DayFile.h"
#include "support/CallServerRig.h"
#include "support/FakeClock.h"
#include "support/FullDatabase.h"
#include "support/PostgresServer.h"
#include "support/Printers.h"
#include "support/TestInstallation.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/sources/FarEnds.h"
#include "tools/pipeline/sources/VLMTcpDataSource.h"
#include "vlmsrv/SourceSupervisor.h"
#include "vlmsrv/VLMDevConnection.h"
#include "vlmsrv/VLMService.h"

namespace velmora::test {
namespace {

using namespace server;

TEST(SourceSupervisor, CutsASilentLinkAndRenewsAPanasonics)
{
    struct Case
    {
        VLMDevice device;
        minutes silence;
        bool isCut;
    };
    const Case cases[] = {
        {{.noDataTimeout = 15min}, 14min, false},   {{.noDataTimeout = 15min}, 15min, true},
        {{.noDataTimeout = 0min}, 600min, false},   {{.deviceTypeId = 3, .noDataTimeout = 15min}, 600min, false},
        {{.vendorName = "Panasonic"}, 1min, false}, {{.vendorName = "Panasonic"}, 2min, true},
    };
    for (const auto& [device, silence, isCut] : cases)
    {
        SCOPED_TRACE(testing::Message() << device.vendorName << " after " << silence.count());
        FakeClock clock;
        TcpExchange exchange;
        RecordingLog log;
        VLMTcpDataSource source({device, log}, {.port = exchange.Port()});
        SourceSupervisor supervisor(source, device);
        exchange.Accept();
        ASSERT_EQ(exchange.Receive(1), "\r");

        clock.Advance(silence);
        supervisor.Check();
        EXPECT_EQ(source.Status(), isCut ? WorkThreadStatus::NoDataTimeout : WorkThreadStatus::Running);
        exchange.HangUp();
        ASSERT_TRUE(WaitUntil([&] { return source.IsThreadClosed(); }));

        clock.Advance(SourceSupervisor::CheckInterval);
        supervisor.Check();
        EXPECT_EQ(source.Status(), WorkThreadStatus::Running);
        exchange.Accept();
        exchange.HangUp();
    }
}

/// The service in the test's own process, where its clock can be moved.
class Supervision : public testing::Test
{
protected:
    explicit Supervision(DbKind kind = DbKind::Sqlite)
        : m_installation(kind)
    {
        RemoveShippedConnection();
        m_device = AddTcpConnection("Связь", m_exchange.Port());
        m_service.Init();
    }

    void Start()
    {
        m_service.Start();
        m_exchange.Accept();
        ASSERT_EQ(m_exchange.Receive(1), "\r");
    }
    void TearDown() override { m_exchange.HangUp(); }

    VLMDevConnection& Connection() const { return *m_service.DevConnections().front(); }
    qint64 CallsSeen() const
    {
        const ConnectionStatistic statistic = Connection().Chain().GetStatistic();
        return statistic.notSavedCount + statistic.byDirection[int(CallDirection::Outgoing)].count;
    }
    void Send(int first, int count)
    {
        const qint64 expected = CallsSeen() + count;
        m_exchange.Send(PlainLines(first, count));
        ASSERT_TRUE(WaitUntil([&] { return CallsSeen() == expected; }));
    }
    /// Time flies meanwhile.
    bool Eventually(const std::function<bool()>& condition)
    {
        return WaitUntil([&] { return m_clock.Advance(1s), condition(); });
    }
    QString ErrorLog() const
    {
        return FromAnsi(ReadWholeFile(m_installation.DataDir() + QString("ErrorLog/Errors_%1.txt").arg(m_device.id)));
    }

    FakeClock m_clock{At("2026-03-02")};
    TestInstallation m_installation;
    TcpExchange m_exchange;
    VLMDevice m_device;
    VLMService m_service{ServiceMode::Service};
};

TEST_F(Supervision, ALinkThatDropsIsReportedOnceAndReopened)
{
    Start();
    m_exchange.HangUp();
    ASSERT_TRUE(WaitUntil([&] { return Connection().State().status == WorkThreadStatus::Closed; }));
    EXPECT_EQ(Connection().State().statusDescription,
              "Соединение закрыто хостом.\nВыполняется попытка подключиться...");

    ASSERT_TRUE(Eventually([&] { return Connection().State().status == WorkThreadStatus::Running; }));
    m_exchange.Accept();
    Send(0, 3);
    EXPECT_EQ(StoredCalls(), 3);
    EXPECT_EQ(ErrorLog().count("закрыто по инициативе устройства"), 1);
    EXPECT_EQ(ErrorLog().count("восстановлено"), 1);
}

TEST_F(Supervision, AConnectionWhoseDatabaseHasNoRoomSaysSoAndStoresItsCallsOnceThereIsRoom)
{
    FullDatabase disk(m_installation.Db());
    Start();
    disk.Fill();
    m_exchange.Send(PlainLines(0, 3));
    ASSERT_TRUE(Eventually([&] { return Connection().State().errorCount == 1; }));
    EXPECT_EQ(Connection().State().statusDescription, "Online\nНет места в базе данных: звонки ждут.");
    EXPECT_EQ(CallsSeen(), 0);

    disk.Free();
    ASSERT_TRUE(Eventually([&] { return StoredCalls() == 3; }));
    EXPECT_EQ(Connection().State().statusDescription, "Online");
    EXPECT_EQ(ErrorLog().count("В базе данных нет места"), 1);
    EXPECT_EQ(ErrorLog().count("Место в базе данных появилось"), 1);
}

TEST_F(Supervision, AnOutageThatARestartInterruptedHasItsEndReportedAfterIt)
{
    FullDatabase disk(m_installation.Db());
    Start();
    disk.Fill();
    m_exchange.Send(PlainLines(0, 3));
    ASSERT_TRUE(Eventually([&] { return Connection().State().errorCount == 1; }));
    m_exchange.HangUp();
    m_service.Restart();

    disk.Free();
    m_exchange.Accept();
    ASSERT_EQ(m_exchange.Receive(1), "\r");
    Send(3, 2);
    EXPECT_EQ(StoredCalls(), 2);
    EXPECT_EQ(ErrorLog().count("В базе данных нет места"), 1);
    EXPECT_EQ(ErrorLog().count("Место в базе данных появилось"), 1);
}

TEST_F(Supervision, ASavedThresholdWorksAtOnceAndAFailedSaveChangesNothing)
{
    Start();
    VLMDevice device = Connection().LoadDevice();
    device.minDuration = 5min;
    Connection().SaveDevice(device);
    EXPECT_FALSE(Connection().IsNeedRestart());
    Send(0, 2);
    EXPECT_EQ(StoredCalls(), 0);

    m_installation.Db().Run("DELETE FROM [device] WHERE [Id] = @Id", {{"@Id", device.id}});
    device.minDuration = 0s;
    device.isSaveToLog = false;
    EXPECT_THROW(Connection().SaveDevice(device), VLMCommonException);
    EXPECT_FALSE(Connection().IsNeedRestart());
    Send(2, 2);
    EXPECT_EQ(StoredCalls(), 0);
}

TEST_F(Supervision, AnUnchangedSaveAfterTheParserFoundTheDateOrderNeedsNoRestart)
{
    Start();
    // On 2 March, a record of 3 February that reads "03.02" shows the month first.
    const qint64 expected = CallsSeen() + 1;
    m_exchange.Send(PlainRecord{*MakeDateTime(2026, 2, 3, 9), 2min, "101", "88125550101"}.Line().toLatin1() + "\r\n");
    ASSERT_TRUE(WaitUntil([&] { return CallsSeen() == expected; }));
    VLMDevice device = Connection().LoadDevice();
    ASSERT_EQ(device.dateFormat, "MM.DD.YYYY");

    Connection().SaveDevice(device);
    EXPECT_FALSE(Connection().IsNeedRestart());
    device.dateFormat = "DD.MM.YYYY";
    Connection().SaveDevice(device);
    EXPECT_TRUE(Connection().IsNeedRestart());
}

TEST_F(Supervision, ARestartReadsAProfileThatWasEditedByHand)
{
    Start();
    const QString path = m_installation.DataDir() + QString("device/test00%1.ini").arg(m_device.id);
    const QByteArray edited = "; By hand\n[Device]\nProtocol = X25\nDeviceId = " + QByteArray::number(m_device.id);
    WriteFile(path, edited);
    m_exchange.HangUp();
    m_service.Restart();

    ASSERT_TRUE(WaitUntil([&] { return Connection().State().status == WorkThreadStatus::FailedStart; }));
    EXPECT_EQ(ErrorLog().count("Не указан протокол обмена для соединения с устройством."), 1);
    EXPECT_TRUE(m_service.Shutdown());
    EXPECT_EQ(ReadWholeFile(path), edited);
}

class ServerDatabase : public Supervision
{
protected:
    ServerDatabase()
        : Supervision(DbKind::Postgres)
    {}

    qsizetype Logged(const char* text) const
    {
        return ReadConfigLines(DayFilePath(m_installation.DataDir() + "ErrorLog/vlmsrv", Clock::Now()))
            .filter(text)
            .size();
    }
};

TEST_F(ServerDatabase, AnOutageIsLoggedOnceAndItsCallsAreInTheDayFile)
{
    Start();
    Send(0, 2);
    PostgresServer::Instance().Stop();
    Send(2, 3);
    const bool isLost = Eventually([&] { return Logged("Соединение с базой данных разорвано.") > 0; });
    PostgresServer::Instance().Start();
    ASSERT_TRUE(isLost);
    ASSERT_TRUE(Eventually([&] { return Logged("Соединение с базой данных восстановлено.") > 0; }));

    Send(5, 4);
    m_installation.Db().Close();
    EXPECT_EQ(StoredCalls(), 6);
    EXPECT_EQ(Logged("Соединение с базой данных"), 2);
    EXPECT_EQ(ReadConfigLines(DayFilePath(m_device.ExpandedLogDir(), At("2026-03-02"))).size(), 9);
}

} // namespace
} // namespace velmora::test
