#include "common/db/DbHelper.h"
#include "support/AwayDatabase.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/FullDatabase.h"
#include "support/PostgresServer.h"
#include "support/Support.h"
#include "tools/base/VLMSettings.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/books/LiveLookup.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/writers/VLMDbWriter.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>
#include <future>
#include <latch>
#include <stdexcept>
#include <thread>

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A writer of the first exchange, with what it passes on and reports.
struct Rig
{
    VLMDevice device{.id = 1, .isCheckUniqueCdr = true};
    test::RecordingLog log;
    test::CallRecorder next;
    VLMDbWriter writer;

    explicit Rig(VLMDbWriter::WhileAway whileAway = VLMDbWriter::WhileAway::PassOnUnsaved)
        : writer(device, log, whileAway)
    {
        next.SetParent(writer);
    }

    VLMCall Call(int number) const
    {
        return {.rawString = QString("line %1").arg(number),
                .device = &device,
                .start = test::At("2024-05-15 10:00:00") + minutes(number),
                .duration = 30s,
                .direction = CallDirection::Outgoing,
                .ext = "101",
                .dialNumber = "1234567",
                .cost = 1};
    }

    /// Whether each call came out as saved.
    std::vector<bool> Write(std::vector<VLMCall> calls)
    {
        next.calls.clear();
        for (VLMCall& call : calls)
            writer.ProcessCall(call);
        writer.Flush(FlushReason::Idle);

        std::vector<bool> saved;
        for (const VLMCall& call : next.calls)
            saved.push_back(call.isSaved);
        return saved;
    }

    QStringList ReportedLines() const
    {
        QStringList lines;
        for (const auto& entry : log.Entries())
            lines.append(entry.param);
        return lines;
    }
};

qint64 Count(const QString& rows)
{
    return DbGetConnection().ScalarInt("SELECT COUNT(*) FROM " + rows);
}

class DbWriter : public test::DatabaseTest, protected Rig
{
protected:
    void Refuse(const QString& table, const QString& condition)
    {
        Db().Run(GetParam() == DbKind::Postgres
                     ? QString("ALTER TABLE %1 ADD CHECK (NOT (%2))").arg(table, condition)
                     : QString("ALTER TABLE %1 ADD COLUMN [Guard] INTEGER CHECK (NOT (%2))").arg(table, condition));
    }
};
VLM_ON_BOTH_ENGINES(DbWriter);

TEST_P(DbWriter, StoresACallWithItsDetailsAndErrors)
{
    VLMCall call = Call(1);
    call.dialNumber = "810'123456789012345678901";
    call.callType = CallType::NotAnswered;
    call.cost = 1234567.891;
    call.vatAmount = 0.045;
    call.rating = {.zoneCodeId = 3, .chargePeriod = ChargePeriod::Night, .chargedDuration = 60s};
    call.AddError({.severity = VLMError::Severity::Error, .source = "CallRate", .message = "первая"});
    call.AddError({.message = "вторая"});
    EXPECT_THAT(Write({call}), ElementsAre(true));

    EXPECT_EQ(Count(R"([pbx_call] c JOIN [pbx_call_info] i ON i.[CallId] = c.[Id]
        WHERE [CallDate] = '2024-05-15' AND [CallTime] = '10:01:00' AND [CallDateTime] = '2024-05-15 10:01:00'
          AND [PhoneNumber] = '810''1234567890123456' AND [Cost] = 1234567.891 AND [AcctCode] = ''
          AND [VatAmount] = 0.045 AND [CostKopecks] = 123456789 AND [VatKopecks] = 5
          AND [CallTypeId] = 3 AND [ProcessingId] = 1 AND [CallStatusId] = 2 AND [DeviceId] = 1 AND [OperatorId] = 0
          AND COALESCE([AbonentId], [PhonebookId], [TelCodeId], [OperationId]) IS NULL
          AND [ZoneCodeId] = 3 AND [CodeTariffId] = 0 AND [ChargePeriodId] = 3 AND [ChargedDuration] = 60)"),
              1);
    EXPECT_EQ(Count("[pbx_call_error] e JOIN [pbx_call] c ON c.[Id] = e.[PbxCallId]"), 2);
    EXPECT_EQ(Count("[pbx_call_error] WHERE [SeverityId] = 2 AND [SourceName] = 'CallRate' AND [Message] = 'первая'"),
              1);
}

TEST_P(DbWriter, GivesEachCallOfABatchItsOwnContactAsSoonAsItIsEntered)
{
    const auto storedContacts = [this](const std::vector<QString>& numbers) {
        std::vector<VLMCall> calls;
        for (const QString& number : numbers)
        {
            calls.push_back(Call(static_cast<int>(calls.size())));
            calls.back().contactNumber = number;
        }
        Write(calls);
        std::vector<int> contacts;
        for (const DbRecordset& row : Db().OpenRecordset("SELECT [PhonebookId] FROM [pbx_call] ORDER BY [Id]"))
            contacts.push_back(row.GetIntOrZero("PhonebookId"));
        Db().Run("DELETE FROM [pbx_call]");
        return contacts;
    };
    EXPECT_THAT(storedContacts({"74951234567"}), ElementsAre(0));

    Db().Run(R"(
        INSERT INTO [phonebook] ([Id], [Name]) VALUES (5, 'Приёмная'), (6, 'Склад'), (7, 'Без номера'), (8, 'Дубль');
        INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [City_code], [Phone]) VALUES
            (8, '7', '812', '5550141'), (5, '7', '495', '123-45-67'), (6, '7', '495', '1234567#20'),
            (7, NULL, NULL, ''), (6, '7', '812', '5550141'))");
    EXPECT_THAT(
        storedContacts({"74951234567", "78125550141", "74951234567#20", "74951234567#21", "", "#1", "1' OR '1"}),
        ElementsAre(5, 6, 6, 5, 0, 0, 0));
}

TEST_P(DbWriter, FollowsTheOptionsOfTheDevice)
{
    using enum CallDirection;
    const VLMDevice thresholds{.id = 1, .minDialLength = 4, .minDuration = 5s, .minCost = 0.5};
    const std::tuple<VLMDevice, VLMCall, bool> cases[] = {
        {{.isSaveToDb = false}, {}, false},
        {{}, {.isProcess = false}, false},
        {{}, {.type = RecordType::Comment}, false},
        {{.isSaveIncoming = false}, {.direction = Incoming}, false},
        {{.isSaveOutgoing = false}, {.direction = Outgoing}, false},
        {{.isSaveInternal = false}, {.direction = Internal}, false},
        {{.isSaveIncoming = false, .isSaveInternal = false}, {.direction = Outgoing}, true},
        {thresholds, {.duration = 5s, .direction = Outgoing, .dialNumber = "1234", .cost = 0.5}, true},
        {thresholds, {.duration = 5s, .direction = Outgoing, .dialNumber = "123", .cost = 0.5}, false},
        {thresholds, {.duration = 5s, .direction = Outgoing, .dialNumber = "1234", .cost = 0.2}, false},
        {thresholds, {.duration = 5s, .direction = Outgoing, .dialNumber = "1234", .errors = {{}}}, true},
        {thresholds, {.duration = 5s, .direction = Incoming, .dialNumber = "123"}, true},
        {thresholds, {.duration = 4s, .direction = Incoming}, false},
    };

    int row = 0;
    int stored = 0;
    for (const auto& [options, call, isSaved] : cases)
    {
        device = options;
        EXPECT_THAT(Write({call}), ElementsAre(isSaved)) << "row " << ++row;
        stored += isSaved;
    }
    EXPECT_EQ(Count("[pbx_call]"), stored);
    EXPECT_THAT(ReportedLines(), IsEmpty());
}

TEST_P(DbWriter, StoresTheLinesOfABillByItsOwnOptions)
{
    device = {.isSaveIncoming = false, .isSaveToDb = false, .isCheckUniqueCdr = true, .isSaveSms = false};
    VLMCall call = Call(1);
    call.isMobile = true;
    call.note = QString(30, u'я');
    call.cost2 = 2.5;
    VLMCall sms = call;
    sms.callType = CallType::Sms;
    VLMCall incoming = call;
    incoming.direction = CallDirection::Incoming;

    Write({call, call, sms, incoming});
    EXPECT_EQ(Count("[mobile_call]"), 2);
    EXPECT_EQ(
        Count("[mobile_call] WHERE length([Note]) = 25 AND [Cost2] = 2.5 AND [CallDateTime] = '2024-05-15 10:01:00'"),
        2);
    EXPECT_EQ(Count("[pbx_call]"), 0);
}

TEST_P(DbWriter, PassesRecordsOnInOrderAndOnlyAfterTheirCommit)
{
    test::FakeClock clock;
    VLMCall comment{.rawString = "banner", .type = RecordType::Comment};
    for (VLMCall call : {Call(1), comment})
    {
        writer.ProcessCall(call);
        EXPECT_TRUE(writer.HasRoomForMore());
    }

    clock.Advance(HeldLines::MaxAge);
    VLMCall late = Call(2);
    writer.ProcessCall(late);
    EXPECT_THAT(next.calls, IsEmpty()) << "it commits only when it is flushed";
    EXPECT_FALSE(writer.HasRoomForMore()) << "so that a burst that never ends is stored all the same";
    writer.Flush(FlushReason::Idle);
    ASSERT_EQ(next.calls.size(), 3U);
    EXPECT_EQ(next.calls[1].rawString, "banner");
    EXPECT_EQ(Count("[pbx_call]"), 2);
    EXPECT_TRUE(writer.HasRoomForMore());
}

TEST_P(DbWriter, HasNoRoomOnceItHoldsAsManyCallsAsShareACommit)
{
    VLMCall call = Call(1);
    for (std::size_t held = 1; held < HeldLines::MaxCount; ++held)
        writer.ProcessCall(call);
    EXPECT_TRUE(writer.HasRoomForMore());
    writer.ProcessCall(call);
    EXPECT_FALSE(writer.HasRoomForMore());
    EXPECT_THAT(next.calls, IsEmpty());
}

TEST_P(DbWriter, HoldsCallsWithinAnEqualShareOfTheProcessBudget)
{
    test::FakeClock clock;
    HeldLinesBudget budget(10 * Call(100).MemoryBytes());
    VLMDbWriter first(device, log, VLMDbWriter::WhileAway::PassOnUnsaved, budget);
    VLMDbWriter second(device, log, VLMDbWriter::WhileAway::PassOnUnsaved, budget);
    int number = 100;
    const auto holdWhileThereIsRoom = [&](VLMDbWriter& writer) {
        int held = 0;
        for (; writer.HasRoomForMore() && held < 100; ++held)
        {
            VLMCall call = Call(++number);
            writer.ProcessCall(call);
        }
        return held;
    };

    EXPECT_EQ(holdWhileThereIsRoom(first), 10) << "alone, the whole budget";
    first.Flush(FlushReason::Idle);
    EXPECT_EQ(budget.Held(), 0u);
    EXPECT_EQ(Count("[pbx_call]"), 10);

    EXPECT_EQ(holdWhileThereIsRoom(first), 10);
    EXPECT_EQ(holdWhileThereIsRoom(second), 1) << "beyond a spent budget, a line";
    first.Flush(FlushReason::Idle);
    EXPECT_EQ(holdWhileThereIsRoom(first), 5) << "half, beside another";
    EXPECT_EQ(holdWhileThereIsRoom(second), 4);
    EXPECT_EQ(budget.Held(), 10 * Call(100).MemoryBytes());

    first.Flush(FlushReason::Idle);
    second.Flush(FlushReason::Idle);
    EXPECT_EQ(Count("[pbx_call]"), number - 100);
    EXPECT_THAT(ReportedLines(), IsEmpty());
}

TEST_P(DbWriter, LeavesOutDuplicatesWithinABatchAndAcrossBatches)
{
    VLMCall longer = Call(1);
    longer.duration += 1s;
    EXPECT_THAT(Write({Call(1), Call(2), Call(1)}), ElementsAre(true, true, false));
    EXPECT_THAT(Write({Call(2), longer}), ElementsAre(false, true));
    device.isCheckUniqueCdr = false;
    EXPECT_THAT(Write({Call(2)}), ElementsAre(true));
    EXPECT_EQ(Count("[pbx_call_info]"), 4);
}

TEST_P(DbWriter, TwoWritersOfOneExchangeStoreEachCallOnce)
{
    constexpr int Batches = 20;
    constexpr int CallsPerBatch = 20;
    std::latch start(2);
    const auto writeAll = [&start] {
        Rig rig;
        start.arrive_and_wait();
        for (int batch = 0; batch < Batches; ++batch)
        {
            std::vector<VLMCall> calls;
            calls.reserve(CallsPerBatch);
            for (int i = 0; i < CallsPerBatch; ++i)
                calls.push_back(rig.Call(batch * CallsPerBatch + i));
            rig.Write(calls);
        }
        return rig.ReportedLines();
    };

    auto other = std::async(std::launch::async, writeAll);
    EXPECT_THAT(writeAll(), IsEmpty());
    EXPECT_THAT(other.get(), IsEmpty());
    EXPECT_EQ(Count("[pbx_call]"), Batches * CallsPerBatch);
}

/// A connection of its own would cost the server one more copy of the schema, or one more session, for each exchange.
TEST_P(DbWriter, StoresOverTheConnectionThatItsThreadLooksUpWith)
{
    const bool isFile = GetParam() == DbKind::Sqlite;
    // What SQLite's connection has changed, or how many sessions PostgreSQL has.
    const auto measure = [&] {
        return Db().ScalarInt(isFile ? "SELECT total_changes()"
                                     : "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database()");
    };
    const qint64 before = measure();
    EXPECT_THAT(Write({Call(1), Call(2)}), ElementsAre(true, true));
    if (isFile)
        EXPECT_GT(measure(), before);
    else
        EXPECT_EQ(measure(), before);
}

TEST_P(DbWriter, ARefusedCallOrDetailCostsNoOtherRow)
{
    Refuse("[pbx_call]", "[Ext] = '666'");
    Refuse("[pbx_call_info]", "[ZoneCodeId] = 666");
    std::vector calls{Call(1), Call(2), Call(3), Call(4), Call(1)};
    calls[1].ext = "666";
    calls[2].rating.zoneCodeId = 666;

    EXPECT_THAT(Write(calls), ElementsAre(true, false, true, true, false));
    EXPECT_THAT(ReportedLines(), ElementsAre("line 2", "line 3"));
    EXPECT_EQ(Count("[pbx_call]"), 3);
    EXPECT_EQ(Count("[pbx_call_info]"), 2);
}

/// The messages of the reports, with the kind of each.
std::vector<std::pair<LogMessageType, QString>> Reports(const test::RecordingLog& log)
{
    std::vector<std::pair<LogMessageType, QString>> reports;
    for (const auto& entry : log.Entries())
        reports.emplace_back(entry.type, entry.message.section('.', 0, 0));
    return reports;
}

TEST_P(DbWriter, KeepsItsCallsWhileTheDatabaseHasNoRoomAndStoresEachOnceWhenItHasAgain)
{
    using enum LogMessageType;
    test::FakeClock clock;
    test::FullDatabase disk(Db());
    std::vector<VLMCall> calls;
    calls.reserve(100);
    for (int i = 0; i < 100; ++i)
        calls.push_back(Call(i));
    calls.back().AddError({.message = "ошибка"});

    disk.Fill();
    EXPECT_THAT(Write(calls), IsEmpty());
    EXPECT_TRUE(writer.IsWaitingForDatabase());
    clock.Advance(DatabaseRetryInterval);
    EXPECT_THAT(Write({Call(100)}), IsEmpty()) << "offered again, and refused again";
    disk.Free();
    EXPECT_THAT(Write({Call(101)}), IsEmpty()) << "not before the next attempt is due";

    clock.Advance(DatabaseRetryInterval);
    EXPECT_EQ(Write({Call(102)}), std::vector<bool>(103, true));
    EXPECT_EQ(next.calls.front().rawString, "line 0");
    EXPECT_FALSE(writer.IsWaitingForDatabase());
    EXPECT_EQ(Count("[pbx_call]"), 103);
    EXPECT_EQ(Count("[pbx_call_info]"), 103);
    EXPECT_EQ(Count("[pbx_call_error]"), 1);
    EXPECT_THAT(Reports(log),
                ElementsAre(std::pair(CriticalError, "В базе данных нет места"),
                            std::pair(Success, "Место в базе данных появилось: звонки снова сохраняются")));
}

TEST_P(DbWriter, CommitsTheFilesPlaceWithItsCallsAndWithoutThem)
{
    test::FakeClock clock;
    test::FullDatabase disk(Db());
    Rig rig(VLMDbWriter::WhileAway::Wait);
    rig.device.isCheckUniqueCdr = false;
    const auto write = [&](qint64 position, std::vector<VLMCall> calls) {
        rig.writer.MarkPlace({.path = "/work/calls.txt", .inode = 7, .position = position, .checksum = "ab"});
        return rig.Write(std::move(calls));
    };
    const auto storedPlace = [this] {
        return Db().ScalarInt("SELECT COALESCE(MAX([Position]), 0) FROM [file_bookmark] WHERE [DeviceId] = 1 "
                              "AND [Path] = '/work/calls.txt' AND [Inode] = '7' AND [Checksum] = 'ab'");
    };

    disk.Fill();
    EXPECT_THAT(write(100, {rig.Call(1), rig.Call(2)}), IsEmpty());
    EXPECT_EQ(storedPlace(), 0);
    disk.Free();
    clock.Advance(DatabaseRetryInterval);
    EXPECT_THAT(rig.Write({}), ElementsAre(true, true));
    EXPECT_EQ(storedPlace(), 100) << "with the calls that waited";
    EXPECT_EQ(Count("[pbx_call]"), 2);

    EXPECT_THAT(write(150, {}), IsEmpty());
    EXPECT_EQ(storedPlace(), 150) << "lines without a call to store";
    EXPECT_EQ(Count("[file_bookmark]"), 1);

    // An older database has no table for them, and stores the calls all the same.
    Db().Run("DROP TABLE [file_bookmark]");
    Rig older(VLMDbWriter::WhileAway::Wait);
    older.writer.MarkPlace({.path = "/work/calls.txt", .position = 200});
    EXPECT_THAT(older.Write({older.Call(3)}), ElementsAre(true));
    EXPECT_EQ(Count("[pbx_call]"), 3);
    EXPECT_THAT(older.log.Entries(), IsEmpty());
}

TEST_P(DbWriter, KeepsTheCallsOfAFileWhileTheDatabaseIsAwayAndStoresEachOnceWhenItIsBack)
{
    using enum LogMessageType;
    test::FakeClock clock;
    test::AwayDatabase away(Installation().Address());
    Rig file(VLMDbWriter::WhileAway::Wait);

    away.Leave();
    EXPECT_THAT(file.Write({file.Call(1), file.Call(2)}), IsEmpty());
    EXPECT_TRUE(file.writer.IsWaitingForDatabase());
    clock.Advance(DatabaseRetryInterval);
    EXPECT_THAT(file.Write({file.Call(3)}), IsEmpty()) << "offered again, and still away";

    away.Return();
    clock.Advance(DatabaseRetryInterval);
    EXPECT_EQ(file.Write({}), std::vector<bool>(3, true));
    EXPECT_FALSE(file.writer.IsWaitingForDatabase());
    EXPECT_EQ(Count("[pbx_call]"), 3);
    EXPECT_EQ(Count("[pbx_call_info]"), 3);
    EXPECT_THAT(Reports(file.log),
                ElementsAre(std::pair(CriticalError, "Нет соединения с базой данных"),
                            std::pair(Success, "Соединение с базой данных восстановлено: звонки снова сохраняются")));
}

/// A log that keeps its marks in a folder of the installation, as the error file of a connection does.
struct KeptLog : test::RecordingLog
{
    QString MarkPrefix() const override { return VLMSettings::DataDir() + ".writer"; }
};

TEST_P(DbWriter, ReportsAnOutageOnceWhateverTheRestartsAndItsEndByTheFirstThatStoresAgain)
{
    using enum LogMessageType;
    using enum VLMDbWriter::WhileAway;
    struct Case
    {
        VLMDbWriter::WhileAway whileAway;
        std::function<void()> leave;
        std::function<void()> comeBack;
        const char* outage;
        const char* end;
    };
    test::FakeClock clock;
    test::FullDatabase disk(Db());
    test::AwayDatabase away(Installation().Address());
    const Case cases[] = {
        {PassOnUnsaved, [&] { disk.Fill(); }, [&] { disk.Free(); }, "В базе данных нет места",
         "Место в базе данных появилось: звонки снова сохраняются"},
        {Wait, [&] { away.Leave(); }, [&] { away.Return(); }, "Нет соединения с базой данных",
         "Соединение с базой данных восстановлено: звонки снова сохраняются"},
    };
    int number = 0;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.outage);
        KeptLog log;
        // Each writer stands for a process of its own, killed while its call waits: on a thread of its own, it opens
        // its connection anew.
        const auto run = [&] {
            return std::async(std::launch::async,
                              [&] {
                                  VLMDbWriter writer(device, log, test.whileAway);
                                  VLMCall call = Call(number++);
                                  writer.ProcessCall(call);
                                  writer.Flush(FlushReason::Idle);
                                  return writer.IsWaitingForDatabase();
                              })
                .get();
        };
        test.leave();
        EXPECT_TRUE(run());
        EXPECT_TRUE(run());
        test.comeBack();
        EXPECT_FALSE(run());
        EXPECT_FALSE(run());
        EXPECT_THAT(Reports(log), ElementsAre(std::pair(CriticalError, test.outage), std::pair(Success, test.end)));
    }
    EXPECT_EQ(Count("[pbx_call]"), 4);
}

TEST_P(DbWriter, ReportsAnOutageAgainAfterARestartWhenItsFileHadNotTakenTheReport)
{
    using enum LogMessageType;
    /// An error file on a full disk: what it is told waits in memory until it takes it.
    struct RefusingLog : KeptLog
    {
        bool refuses = true;
        bool WriteWaiting() override { return !refuses; }
    };
    test::FakeClock clock;
    test::FullDatabase disk(Db());
    RefusingLog log;
    int number = 0;
    const auto run = [&](const std::function<void(VLMDbWriter&)>& meanwhile = {}) {
        VLMDbWriter writer(device, log);
        VLMCall call = Call(number++);
        writer.ProcessCall(call);
        writer.Flush(FlushReason::Idle);
        if (meanwhile)
            meanwhile(writer);
        return writer.IsWaitingForDatabase();
    };
    disk.Fill();
    EXPECT_TRUE(run());
    // Killed before the report reached the file; the next process tells it again, and marks it once it is written.
    EXPECT_TRUE(run([&](VLMDbWriter& writer) {
        log.refuses = false;
        clock.Advance(DatabaseRetryInterval);
        writer.Flush(FlushReason::Idle);
    }));
    EXPECT_TRUE(run());
    disk.Free();
    EXPECT_FALSE(run());
    EXPECT_THAT(Reports(log),
                ElementsAre(std::pair(CriticalError, "В базе данных нет места"),
                            std::pair(CriticalError, "В базе данных нет места"),
                            std::pair(Success, "Место в базе данных появилось: звонки снова сохраняются")));
}

/// A call with a look-up that the database is yet to answer: its price.
VLMCall Unpriced(VLMCall call, const std::function<void()>& meanwhile = {})
{
    call.pendingLookups.emplace_back([meanwhile](VLMCall& later) {
        TryDatabase([&](DbConnection&) {
            if (meanwhile)
                meanwhile();
            later.cost = 2;
        });
    });
    return call;
}

TEST_P(DbWriter, AsksAgainForTheLookUpsOfItsCallsAsSoonAsTheDatabaseAnswers)
{
    test::FakeClock clock;
    // The pause after a look-up that the database kept waiting in vain belongs to the thread.
    std::jthread([&] {
        const auto waitInVain = [&] {
            EXPECT_THROW(TryDatabase([&](DbConnection&) {
                             clock.Advance(10s);
                             throw DbException("не отвечает", DbException::Reason::ConnectionLost);
                         }),
                         DbException);
        };
        int number = 0;
        for (const auto whileAway : {VLMDbWriter::WhileAway::PassOnUnsaved, VLMDbWriter::WhileAway::Wait})
        {
            waitInVain();
            Rig rig(whileAway);
            EXPECT_THAT(rig.Write({rig.Call(number), Unpriced(rig.Call(number + 1)), rig.Call(number + 2)}),
                        ElementsAre(true, true, true));
            EXPECT_THAT(Reports(rig.log), IsEmpty());
            number += 3;
        }
        EXPECT_EQ(Count("[pbx_call] WHERE [Cost] = 2"), 2) << "priced";

        waitInVain();
        Rig link;
        EXPECT_THAT(link.Write({link.Call(number)}), ElementsAre(true));
        bool isAsked = false;
        EXPECT_NO_THROW(TryDatabase([&](DbConnection&) { isAsked = true; })) << "the commit ended the pause";
        EXPECT_TRUE(isAsked);
    }).join();
}

/// Busy while it is told so.
class BusyStore : public CallStore
{
public:
    using CallStore::CallStore;

    void Store(std::span<Entry> batch, const std::optional<FilePlace>& place) override
    {
        if (isBusy)
            throw DbException("SQLite: database is locked", DbException::Reason::Busy);
        CallStore::Store(batch, place);
    }

    bool isBusy = false;
};

TEST_P(DbWriter, WaitsForABusyDatabaseAndSaysSoWhateverItsSource)
{
    using enum LogMessageType;
    test::FakeClock clock;
    bool isBusy = false;
    const auto lookUpMeetsIt = [&] {
        if (isBusy)
            throw DbException("SQLite: database is locked", DbException::Reason::Busy);
    };
    int number = 0;
    for (const auto whileAway : {VLMDbWriter::WhileAway::PassOnUnsaved, VLMDbWriter::WhileAway::Wait})
    {
        for (const bool inStore : {false, true})
        {
            SCOPED_TRACE(testing::Message() << int(whileAway) << inStore);
            Rig rig;
            auto ownStore = std::make_unique<BusyStore>(DbGetAddress(), rig.device);
            BusyStore& store = *ownStore;
            VLMDbWriter writer(rig.device, rig.log, whileAway, HeldLinesBudget::Process(), std::move(ownStore));
            test::CallRecorder next;
            next.SetParent(writer);

            isBusy = true;
            store.isBusy = inStore;
            for (VLMCall call : {rig.Call(number), Unpriced(rig.Call(number + 1), lookUpMeetsIt)})
                writer.ProcessCall(call);
            writer.Flush(FlushReason::Idle);
            EXPECT_THAT(next.calls, IsEmpty());
            EXPECT_EQ(writer.Waiting(), VLMDbWriter::Wait::Busy);

            isBusy = store.isBusy = false;
            clock.Advance(DatabaseRetryInterval);
            writer.Flush(FlushReason::Idle);
            ASSERT_EQ(next.calls.size(), 2U);
            EXPECT_TRUE(next.calls[0].isSaved && next.calls[1].isSaved);
            EXPECT_EQ(next.calls[1].cost, 2);
            EXPECT_THAT(Reports(rig.log),
                        ElementsAre(std::pair(CriticalError, "База данных занята"),
                                    std::pair(Success, "База данных освободилась: звонки снова сохраняются")));
            number += 2;
        }
    }
}

TEST(DbWriterWithoutRoom, PassesTheOldestCallsOnUnsavedBeyondWhatItMayHold)
{
    const test::TestInstallation installation;
    test::FullDatabase disk(installation.Db());
    test::FakeClock clock;
    Rig rig;
    std::vector<VLMCall> calls;
    for (std::size_t i = 0; i < HeldLines::MaxCount + 2; ++i)
        calls.push_back(rig.Call(static_cast<int>(i)));

    disk.Fill();
    EXPECT_THAT(rig.Write(calls), ElementsAre(false, false));
    EXPECT_EQ(rig.next.calls[1].rawString, "line 1");
    EXPECT_THAT(rig.ReportedLines(), ElementsAre("", "")) << "the outage and the overflow, each once";

    disk.Free();
    clock.Advance(DatabaseRetryInterval);
    EXPECT_EQ(rig.Write({}), std::vector<bool>(HeldLines::MaxCount, true));
    EXPECT_EQ(Count("[pbx_call] WHERE [Id] > 0"), HeldLines::MaxCount);
}

TEST(DbWriterWithoutRoom, SaysWhetherTheLinesOfTheCallsThatItGivesUpAreInTheDayFile)
{
    const test::TestInstallation installation;
    test::FullDatabase disk(installation.Db());
    test::FakeClock clock;
    Rig rig;
    std::vector<VLMCall> calls;
    for (std::size_t i = 0; i < HeldLines::MaxCount + 3; ++i)
    {
        calls.push_back(rig.Call(static_cast<int>(i)));
        // As the day file's writer before it left them: the first written, the next two not, as on a full disk.
        calls.back().isInDayFile = i == 0 || (i >= 3 && i % 2 == 0);
    }

    disk.Fill();
    EXPECT_EQ(rig.Write(calls).size(), 3U);
    const auto notWritten =
        std::count_if(calls.begin() + 3, calls.end(), [](const VLMCall& call) { return !call.isInDayFile; });
    rig.writer.StopWaitingForDatabase(HeldCalls::PassOnUnsaved);

    QStringList messages;
    for (const auto& entry : rig.log.Entries())
        messages.append(entry.message);
    ASSERT_EQ(messages.size(), 4);
    const QString overflow = "Звонков, которые ждут базу данных, больше, чем отведено им в памяти: следующие не "
                             "сохраняются в базе данных, ";
    EXPECT_EQ(messages[1], overflow + "их строки записаны только в файл дня.");
    EXPECT_EQ(messages[2], overflow + "и в файл дня их строки не записаны.");
    EXPECT_EQ(messages[3], QString("Звонки, которые ждали базу данных, не сохранены: %1. Строки %2 из них не "
                                   "записаны и в файл дня.")
                               .arg(HeldLines::MaxCount)
                               .arg(notWritten));
}

TEST(DbWriterWithoutRoom, WaitsWithinItsShareOfTheProcessBudget)
{
    const test::TestInstallation installation;
    test::FullDatabase disk(installation.Db());
    test::FakeClock clock;
    Rig rig;
    HeldLinesBudget budget(10 * rig.Call(100).MemoryBytes());
    VLMDbWriter writer(rig.device, rig.log, VLMDbWriter::WhileAway::PassOnUnsaved, budget);
    test::CallRecorder unsaved;
    unsaved.SetParent(writer);

    disk.Fill();
    for (int number = 100; number < 115; ++number)
    {
        VLMCall call = rig.Call(number);
        writer.ProcessCall(call);
        writer.Flush(FlushReason::Idle);
    }
    ASSERT_TRUE(writer.IsWaitingForDatabase());
    EXPECT_EQ(unsaved.RawStrings(),
              QStringList({"line 100", "line 101", "line 102", "line 103", "line 104", "line 105"}));
    EXPECT_LT(budget.Held(), 10 * rig.Call(100).MemoryBytes());

    disk.Free();
    clock.Advance(DatabaseRetryInterval);
    writer.Flush(FlushReason::Idle);
    EXPECT_EQ(Count("[pbx_call]"), 9);
    EXPECT_EQ(budget.Held(), 0u);
}

TEST(DbWriterWithoutRoom, KeepsEveryCallOfAFileHoweverItsShareShrinks)
{
    const test::TestInstallation installation;
    test::FullDatabase disk(installation.Db());
    test::FakeClock clock;
    Rig rig;
    HeldLinesBudget budget(10 * rig.Call(100).MemoryBytes());
    VLMDbWriter file(rig.device, rig.log, VLMDbWriter::WhileAway::Wait, budget);
    VLMDbWriter link(rig.device, rig.log, VLMDbWriter::WhileAway::PassOnUnsaved, budget);
    test::CallRecorder stored;
    stored.SetParent(file);
    const auto hold = [&rig](VLMDbWriter& writer, int first, int count) {
        for (int number = first; number < first + count; ++number)
        {
            VLMCall call = rig.Call(number);
            writer.ProcessCall(call);
        }
    };

    disk.Fill();
    hold(file, 100, 6);
    file.Flush(FlushReason::Idle);
    ASSERT_TRUE(file.IsWaitingForDatabase());
    hold(link, 200, 4);
    // The rest of a record that the file's source finishes while it waits.
    hold(file, 106, 2);
    EXPECT_THAT(stored.calls, IsEmpty()) << "a source that reads its lines again has them all stored";

    disk.Free();
    clock.Advance(DatabaseRetryInterval);
    file.Flush(FlushReason::Idle);
    EXPECT_EQ(stored.calls.size(), 8U);
    EXPECT_TRUE(std::ranges::all_of(stored.calls, &VLMCall::isSaved));
    EXPECT_THAT(rig.ReportedLines(), ElementsAre("", "")) << "the outage and its end, and no overflow";
}

/// Fails with what no database throws, as long as it is broken.
class BrokenStore : public CallStore
{
public:
    using CallStore::CallStore;

    void Store(std::span<Entry> batch, const std::optional<FilePlace>& place) override
    {
        if (isBroken)
            throw std::length_error("сломано");
        CallStore::Store(batch, place);
    }

    bool isBroken = true;
};

TEST(DbWriterWithABrokenStore, ReportsEachCallOfTheBatchOnceAndGoesOnWithTheNext)
{
    for (const auto whileAway : {VLMDbWriter::WhileAway::PassOnUnsaved, VLMDbWriter::WhileAway::Wait})
    {
        const test::TestInstallation installation;
        Rig rig;
        HeldLinesBudget budget(HeldLinesBudget::ProcessBytes);
        auto store = std::make_unique<BrokenStore>(DbGetAddress(), rig.device);
        BrokenStore& broken = *store;
        VLMDbWriter writer(rig.device, rig.log, whileAway, budget, std::move(store));
        test::CallRecorder next;
        next.SetParent(writer);
        const int row = static_cast<int>(whileAway);

        for (int number = 1; number <= 3; ++number)
        {
            VLMCall call = rig.Call(number);
            writer.ProcessCall(call);
        }
        EXPECT_NO_THROW(writer.Flush(FlushReason::Idle)) << row;
        EXPECT_FALSE(writer.IsWaitingForDatabase()) << row;
        EXPECT_EQ(budget.Held(), 0U) << row;
        EXPECT_EQ(next.RawStrings(), QStringList({"line 1", "line 2", "line 3"})) << row;
        EXPECT_THAT(rig.ReportedLines(), ElementsAre("line 1", "line 2", "line 3")) << row;
        ASSERT_FALSE(rig.log.Entries().empty());
        EXPECT_EQ(rig.log.Entries().front().message, "Ошибка при сохранении в БД. сломано") << row;

        broken.isBroken = false;
        VLMCall call = rig.Call(4);
        writer.ProcessCall(call);
        writer.Flush(FlushReason::Idle);
        ASSERT_EQ(next.calls.size(), 4U) << row;
        EXPECT_TRUE(next.calls.back().isSaved) << row;
        EXPECT_EQ(rig.ReportedLines().size(), 3) << row;
        EXPECT_EQ(Count("[pbx_call]"), 1) << row;
    }
}

TEST(DbWriterOnAServer, ReportsEachLineOfAnOutageAndCarriesOnAfterIt)
{
    const test::TestInstallation installation(DbKind::Postgres);
    auto& server = test::PostgresServer::Instance();
    Rig rig;
    EXPECT_THAT(rig.Write({rig.Call(1)}), ElementsAre(true));

    server.Stop();
    server.Start();
    EXPECT_THAT(rig.Write({rig.Call(2)}), ElementsAre(true));

    server.Stop();
    EXPECT_THAT(rig.Write({rig.Call(3), rig.Call(4)}), ElementsAre(false, false));
    server.Start();
    EXPECT_THAT(rig.Write({rig.Call(5)}), ElementsAre(true));
    EXPECT_THAT(rig.ReportedLines(), ElementsAre("line 3", "line 4"));
    EXPECT_EQ(Count("[pbx_call]"), 3);
}

/// Relays connections to the server, and cuts the first one at the moment when the given bytes would pass.
class CuttingProxy : public QTcpServer
{
public:
    enum class Sender
    {
        Client,
        Server,
    };

    CuttingProxy(quint16 serverPort, Sender sender, const QByteArray& fatalBytes)
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [=, this] {
            QTcpSocket* client = nextPendingConnection();
            if (isAway)
            {
                client->abort();
                return client->deleteLater();
            }
            auto* server = new QTcpSocket(client);
            server->connectToHost(QHostAddress::LocalHost, serverPort);
            Relay(client, server, sender == Sender::Client ? fatalBytes : QByteArray());
            Relay(server, client, sender == Sender::Server ? fatalBytes : QByteArray());
        });
    }

    bool HasCut() const { return m_hasCut; }

    /// Right after the cut, before the proxy takes another connection.
    std::function<void()> onCut;
    /// Connections that come meanwhile are closed at once, as by a server that is away.
    bool isAway = false;

private:
    void Relay(QTcpSocket* from, QTcpSocket* to, const QByteArray& fatalBytes)
    {
        connect(from, &QTcpSocket::readyRead, [=, this] {
            const QByteArray bytes = from->readAll();
            if (m_hasCut || fatalBytes.isEmpty() || !bytes.contains(fatalBytes))
            {
                to->write(bytes);
                return;
            }
            m_hasCut = true;
            from->abort();
            to->abort();
            if (onCut)
                onCut();
        });
    }

    bool m_hasCut = false;
};

TEST(DbWriterOnAServer, StoresOnceWhereverTheConnectionBreaks)
{
    using enum CuttingProxy::Sender;
    for (const auto& [sender, bytes] : {std::pair{Server, "INSERT 0 1"}, {Client, "COMMIT"}, {Server, "COMMIT"}})
    {
        const test::TestInstallation installation(DbKind::Postgres);
        DbAddress address = installation.Address();
        CuttingProxy proxy(address.name.section(':', 1).toUShort(), sender, bytes);
        address.name = QString("127.0.0.1:%1").arg(proxy.serverPort());
        DbHelperInit(address);
        Rig rig;
        DbHelperInit(installation.Address());

        rig.device.isCheckUniqueCdr = false;
        auto saved = std::async(std::launch::async, [&rig] { return rig.Write({rig.Call(1), rig.Call(2)}); });
        ASSERT_TRUE(test::WaitUntil([&saved] { return saved.wait_for(0s) == std::future_status::ready; }));
        EXPECT_TRUE(proxy.HasCut()) << bytes;
        EXPECT_THAT(saved.get(), ElementsAre(true, true)) << bytes;
        EXPECT_EQ(Count("[pbx_call]"), 2) << bytes;
        EXPECT_EQ(Count("[pbx_call_info]"), 2) << bytes;
    }
}

TEST(DbWriterOnAServer, StoresACommitInDoubtOnceAfterAWaitForTheDatabase)
{
    enum class Wait
    {
        ForRoom,
        ForTheServer,
    };
    for (const Wait wait : {Wait::ForRoom, Wait::ForTheServer})
    {
        const test::TestInstallation installation(DbKind::Postgres);
        test::FakeClock clock;
        test::FullDatabase disk(installation.Db());
        DbAddress address = installation.Address();
        CuttingProxy proxy(address.name.section(':', 1).toUShort(), CuttingProxy::Sender::Server, "COMMIT");
        proxy.onCut = [&] {
            if (wait == Wait::ForRoom)
                disk.Fill();
            else
                proxy.isAway = true;
        };
        address.name = QString("127.0.0.1:%1").arg(proxy.serverPort());
        DbHelperInit(address);
        Rig rig(VLMDbWriter::WhileAway::Wait);
        DbHelperInit(installation.Address());
        rig.device.isCheckUniqueCdr = false;
        const auto write = [&rig](std::vector<VLMCall> calls) {
            auto saved = std::async(std::launch::async, [&] { return rig.Write(std::move(calls)); });
            EXPECT_TRUE(test::WaitUntil([&saved] { return saved.wait_for(0s) == std::future_status::ready; }));
            return saved.get();
        };

        const int row = static_cast<int>(wait);
        EXPECT_THAT(write({rig.Call(1), rig.Call(2)}), IsEmpty()) << row;
        EXPECT_TRUE(proxy.HasCut()) << row;
        EXPECT_TRUE(rig.writer.IsWaitingForDatabase()) << row;

        disk.Free();
        proxy.isAway = false;
        clock.Advance(DatabaseRetryInterval);
        EXPECT_THAT(write({}), ElementsAre(true, true)) << row;
        EXPECT_EQ(Count("[pbx_call]"), 2) << row;
        EXPECT_EQ(Count("[pbx_call_info]"), 2) << row;
    }
}

} // namespace
} // namespace velmora
