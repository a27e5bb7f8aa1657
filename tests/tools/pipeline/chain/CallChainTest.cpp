#include "tools/pipeline/chain/CallChain.h"

#include "common/DayFile.h"
#include "common/Files.h"
#include "support/AwayDatabase.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/PlainExchange.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/reporting/VLMCallStatistic.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"

#include <thread>

namespace velmora {
namespace {

using test::At;
using test::PlainRecord;

class Chain : public test::DatabaseTest
{
protected:
    /// Builds a chain here, and runs the records through it on another thread.
    ConnectionStatistic Run(const std::vector<PlainRecord>& records,
                            CallChain::Purpose purpose = CallChain::Purpose::Connection)
    {
        QString lines;
        for (const PlainRecord& record : records)
            lines += record.Line() + "\r\n";
        const QString file = Installation().TempPath("calls.txt");
        test::WriteFile(file, lines.toUtf8());

        VLMFileDataSource source({m_device, m_log});
        const CallChain chain(purpose, source, m_device, m_log, m_last);
        std::jthread([&] { source.ProcessFile(file); }).join();
        return chain.Statistic().GetStatistic();
    }

    QString DayFileOf(const PlainRecord& record) const { return DayFilePath(m_device.ExpandedLogDir(), record.start); }

    VLMDevice m_device = test::AddPlainExchange("Офис");
    test::RecordingLog m_log;
    test::CallRecorder m_last;
    const PlainRecord m_record{At("2024-05-15 12:00:00"), 61s, "101", "88121234567"};
};
VLM_ON_BOTH_ENGINES(Chain);

TEST_P(Chain, GivesThePricesAndSubscribersWorkedOutByHand)
{
    // Beside the example tariffs: long-distance 4 a minute, 2 at night, 3 on holidays; with operator 2 it counts as
    // international, at 12; whole minutes; VAT 20%.
    Db().Run(R"(
        INSERT INTO [ext] ([DeviceId], [Ext], [AbonentId], [DateFrom]) VALUES
            (@Device, '101', 1, '2024-01-01'), (@Device, '101', 2, '2024-06-01');
        INSERT INTO [acct_code] ([DeviceId], [AcctCode], [AbonentId], [DateFrom]) VALUES (@Device, '7001', 3, '2024-01-01');
        INSERT INTO [holiday] ([OperatorId], [Day], [Month]) VALUES (1, 9, 5);
        INSERT INTO [zone_code] ([Id], [ZoneId], [Full_code]) VALUES (100, 3, '7343');
        INSERT INTO [zone_code_tariff] ([ZoneCodeId], [CurrencyId], [ProfileId], [DateFrom], [Tariff]) VALUES (100, 3, 2, '2024-01-01', 0.1);
        INSERT INTO [replace_map] ([Source_Prefix], [Destination_Prefix], [Destination_OperatorId]) VALUES ('853', '8', 2))",
             {{"@Device", m_device.id}});

    const std::tuple<const char*, PlainRecord, double, int> cases[] = {
        {"a holiday: 2 minutes at 3", {At("2024-05-09 12:00:00"), 61s, "101", "88121234567"}, 6, 1},
        {"a zone tariff: 2 minutes at 4", {At("2024-05-15 12:00:00"), 61s, "101", "88121234567"}, 8, 1},
        {"a code tariff: 50 seconds at $0.10, a dollar at 90",
         {At("2024-05-15 13:00:00"), 50s, "101", "83431234567"},
         7.5,
         1},
        {"a carrier's prefix: 1 minute at its 12", {At("2024-05-15 14:00:00"), 60s, "101", "8538121234567"}, 12, 1},
        {"an account code: 3 local minutes at 0.5",
         {At("2024-05-15 15:00:00"), 121s, "101", "1234567", "01", "7001"},
         1.5,
         3},
        {"the night band: 2 minutes at 2", {At("2024-05-31 23:59:59"), 61s, "101", "88121234567"}, 4, 1},
        {"a new holder, within the free time", {At("2024-06-01"), 5s, "101", "88121234567"}, 0, 2},
    };
    std::vector<PlainRecord> records;
    for (const auto& each : cases)
        records.push_back(std::get<PlainRecord>(each));
    EXPECT_EQ(Run(records).notSavedCount, 0);

    DbRecordset row = Db().OpenRecordset("SELECT * FROM [pbx_call] ORDER BY [Id]");
    ASSERT_EQ(row.GetRecordCount(), std::ssize(cases));
    for (const auto& [what, record, cost, abonentId] : cases)
    {
        EXPECT_NEAR(row.GetDouble("Cost"), cost, 1e-9) << what;
        EXPECT_NEAR(row.GetDouble("VatAmount"), cost / 5, 1e-9) << what;
        EXPECT_EQ(row.GetInt("AbonentId"), abonentId) << what;
        EXPECT_EQ(row.GetInt("CallStatusId"), 1) << what;
        row.MoveNext();
    }
    EXPECT_EQ(Run(records, CallChain::Purpose::Import).notSavedCount, std::ssize(cases));
    EXPECT_EQ(ReadWholeFile(DayFileOf(records[0])), records[0].Line() + "\r\n") << "an import writes no day file";
}

TEST_P(Chain, AnImportPricesTheCallsThatItReadWhileTheDatabaseWasAwayOnceItIsBack)
{
    Db().Run("INSERT INTO [ext] ([DeviceId], [Ext], [AbonentId], [DateFrom]) VALUES (@Device, '101', 3, '2024-01-01')",
             {{"@Device", m_device.id}});
    const QString file = Installation().TempPath("calls.txt");
    PlainRecord later = m_record;
    later.start += 1h;
    test::WriteFile(file, (m_record.Line() + "\r\n" + later.Line() + "\r\n").toUtf8());
    test::FakeClock clock;
    test::AwayDatabase away(Installation().Address());
    VLMFileDataSource source({m_device, m_log});
    const CallChain chain(CallChain::Purpose::Import, source, m_device, m_log, m_last);

    away.Leave();
    std::jthread import([&] { source.ProcessFile(file); });
    ASSERT_TRUE(test::WaitUntil([&] { return chain.Waiting() == VLMDbWriter::Wait::Database; }));
    away.Return();
    ASSERT_TRUE(test::WaitUntil([&] {
        clock.Advance(DatabaseRetryInterval);
        return m_last.Calls().size() == 2;
    }));
    import.join();

    // A zone tariff: 2 minutes at 4, and VAT 20%.
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call] c JOIN [pbx_call_info] i ON i.[CallId] = c.[Id] "
                             "WHERE ABS([Cost] - 8) < 1e-9 AND ABS([VatAmount] - 1.6) < 1e-9 AND [AbonentId] = 3 "
                             "AND [CallStatusId] = 1 AND [CurrencyRateId] > 0"),
              2);
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call_error]"), 0);
}

TEST_P(Chain, StoresACallThatCannotBePricedWithItsError)
{
    for (const auto& [damage, error] :
         {std::pair{"DELETE FROM [zone_code]", "Не найдена тарифная зона."},
          {"ALTER TABLE [holiday] RENAME TO [holiday_gone]", "Ошибка инициализации объекта CallRate"}})
    {
        Db().Run("DELETE FROM [pbx_call]");
        Db().Run(damage);
        Run({m_record});
        EXPECT_EQ(Db().Scalar("SELECT [Message] FROM [pbx_call] c JOIN [pbx_call_error] e ON e.[PbxCallId] = c.[Id] "
                              "WHERE [CallStatusId] = 2 AND [Cost] = 0"),
                  DbValue(error));
    }
}

TEST_P(Chain, WithoutATemplateAConnectionKeepsItsLinesAndAnImportDoesNotStart)
{
    QFile::remove(m_device.ConfigFile());
    EXPECT_TRUE(test::ThrownText([&] {
                    Run({m_record}, CallChain::Purpose::Import);
                }).startsWith("Ошибка инициализации парсера."));

    const test::FakeClock clock(m_record.start);
    Run({m_record});
    EXPECT_EQ(ReadWholeFile(DayFileOf(m_record)), m_record.Line() + "\r\n");
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call]"), 0);
    ASSERT_EQ(m_log.Entries().size(), 1U);
    EXPECT_EQ(m_log.Entries()[0].message, "Ошибка инициализации парсера.");
}

TEST_P(Chain, DoesNotStartWithoutItsRules)
{
    Db().Run("ALTER TABLE [replace_map] RENAME TO [replace_map_gone]");
    EXPECT_EQ(test::ThrownText([&] { Run({m_record}); }), "Ошибка инициализации обработчика номеров.");
}

} // namespace
} // namespace velmora
