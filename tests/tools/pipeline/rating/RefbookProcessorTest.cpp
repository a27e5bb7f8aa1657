#include "common/db/DbException.h"
#include "support/AwayDatabase.h"
#include "support/DatabaseTest.h"
#include "support/EngineShell.h"
#include "support/FakeClock.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/rating/VLMRefbookProcessor.h"

#include <thread>

namespace velmora {
namespace {

using test::At;

class RefbookProcessor : public test::DatabaseTest
{
protected:
    VLMCall Process(VLMCall call)
    {
        if (!m_processor)
            m_processor.emplace(m_books);
        call.device = &m_device;
        m_processor->ProcessCall(call);
        return call;
    }

    VLMDevice m_device{.id = 1};
    VLMRefbookManager m_books;
    std::optional<VLMRefbookProcessor> m_processor;
};
VLM_ON_BOTH_ENGINES(RefbookProcessor);

TEST_P(RefbookProcessor, FindsWhoHeldTheCodeOrTheExtensionThatDay)
{
    Db().Run(R"(
        INSERT INTO [ext] ([DeviceId], [Ext], [AbonentId], [DateFrom], [Process]) VALUES
            (1, '101', 5, '2024-03-01', 1), (1, '101', 7, '2024-06-01', 1), (1, '101', 8, '2024-07-01 10:00:00', 1),
            (2, '102', 9, '2024-03-01', 1), (1, '103', NULL, '2024-03-01', 0);
        INSERT INTO [acct_code] ([DeviceId], [AcctCode], [AbonentId], [DateFrom]) VALUES (1, '55''', 11, '2024-03-01'))");

    for (const auto& [start, ext, code, abonent, isProcess] : {std::tuple{"2024-02-29 23:59:59", "101", "", 0, true},
                                                               {"2024-05-31 23:59:59", "101", "", 5, true},
                                                               {"2024-06-01", "101", "", 7, true},
                                                               {"2024-07-01 15:00:00", "101", "", 7, true},
                                                               {"2024-07-02", "101", "", 8, true},
                                                               {"2024-07-02", "102", "", 0, true},
                                                               {"2024-07-02", "103", "", 0, false},
                                                               {"2024-07-02", "103", "55'", 11, true},
                                                               {"2024-07-02", "101", "56", 0, true}})
    {
        const VLMCall call = Process({.start = At(start), .ext = ext, .acctCode = code});
        EXPECT_EQ(std::pair(call.abonentId, call.isProcess), std::pair(abonent, isProcess))
            << start << ' ' << ext << ' ' << code;
    }
}

TEST_P(RefbookProcessor, FindsADatedRowWhateverFormTheEnginesOwnClientWroteItsDayIn)
{
    // The first day of a currency rate, an extension and an account code. A VAT rate and a profile count from the
    // day on which they begin.
    std::vector<std::pair<QString, const char*>> forms{
        {"'2024-03-01 00:00:00'", "2024-03-01"},     {"'2024-03-01T00:00'", "2024-03-01"},
        {"'2024-03-01 00:00:00.000'", "2024-03-01"}, {"'2024-03-01'", "2024-03-01"},
        {"'2024-02-29 24:00:00'", "2024-03-01"},     {"'2024-03-01T10:30'", "2024-03-02"}};
    // SQLite reads a number as a Julian day; PostgreSQL has no number for a moment.
    if (GetParam() == DbKind::Sqlite)
        forms.emplace_back("2460370.5", "2024-03-01");

    for (const auto& [written, firstDay] : forms)
    {
        const test::ShellOutcome outcome = test::RunInShell(Installation().Address(), QString(R"(
            DELETE FROM currency_rate WHERE CurrencyId = 2;
            INSERT INTO currency_rate (CurrencyId, DateFrom, Rate) VALUES (2, %1, 3);
            DELETE FROM ext WHERE Ext = '555';
            INSERT INTO ext (DeviceId, Ext, AbonentId, DateFrom, Process) VALUES (1, '555', 5, %1, 1);
            DELETE FROM acct_code WHERE AcctCode = '77';
            INSERT INTO acct_code (DeviceId, AcctCode, AbonentId, DateFrom) VALUES (1, '77', 6, %1);
            DELETE FROM vat WHERE OperatorId = 9;
            INSERT INTO vat (OperatorId, DateFrom, Vat) VALUES (9, %1, 20);
            DELETE FROM profile_data WHERE ProfileId = 9;
            INSERT INTO profile_data (ProfileId, DateFrom, NightTimeBegin, NightTimeEnd) VALUES (9, %1, '22:00', '07:00');)")
                                                                                          .arg(written));
        ASSERT_EQ(outcome.exitCode, 0) << outcome.output;

        // Whether each was found, and when the profile's night begins, in minutes.
        const auto found = [](DateTime moment) {
            VLMRefbookManager books;
            const VLMProfileData* profile = books.ProfileDataCollection().FindProfileData(9, moment);
            return std::tuple(books.CurrencyRates().FindRate(2, moment).has_value(),
                              books.Exts().FindExt(1, "555", moment).value().abonentId,
                              books.AcctCodes().FindAcctCode(1, "77", moment).value().abonentId,
                              books.Vats().FindVat(9, moment).has_value(),
                              profile ? profile->nightTime.begin.sinceMidnight / 1min : -1);
        };
        const DateTime start = At(firstDay);
        const bool beganTheDayBefore = start > At("2024-03-01");
        EXPECT_EQ(found(start + 12h), std::tuple(true, 5, 6, true, 22 * 60)) << written;
        EXPECT_EQ(found(start - 12h), std::tuple(false, 0, 0, beganTheDayBefore, beganTheDayBefore ? 22 * 60 : -1))
            << written;
        EXPECT_EQ(found(At("2024-02-29 23:59:59")), std::tuple(false, 0, 0, false, -1)) << written;
    }
}

TEST_P(RefbookProcessor, SeesAnEditAfterAPauseAndDuringALongBurst)
{
    test::FakeClock clock;
    const VLMCall call{.start = At("2024-07-02"), .ext = "101"};
    EXPECT_EQ(Process(call).abonentId, 0);

    m_processor->Flush(FlushReason::Idle);
    Db().Run("INSERT INTO [ext] ([DeviceId], [Ext], [AbonentId], [DateFrom]) VALUES (1, '101', 5, '2024-03-01')");
    EXPECT_EQ(Process(call).abonentId, 5);

    Db().Run("UPDATE [ext] SET [AbonentId] = 6");
    clock.Advance(1s);
    EXPECT_EQ(Process(call).abonentId, 6);
}

TEST_P(RefbookProcessor, MarksACallWhoseSubscriberCouldNotBeAskedFor)
{
    EXPECT_EQ(Process({.ext = "101"}).Status(), CallStatus::NoErrors) << "an extension that nobody holds";

    Db().Run("ALTER TABLE [ext] RENAME TO [ext_away]");
    const VLMCall call = Process({.ext = "102"});
    EXPECT_EQ(std::tuple(call.Status(), call.isProcess, call.operatorId), std::tuple(CallStatus::WithErrors, true, 1));
}

TEST_P(RefbookProcessor, LeavesAServerThatKeptItWaitingAloneForAWhile)
{
    test::FakeClock clock;
    // The pause belongs to the thread.
    std::jthread([&] {
        EXPECT_THROW(TryDatabase([&](DbConnection&) {
                         clock.Advance(10s);
                         throw DbException("no answer", DbException::Reason::ConnectionLost);
                     }),
                     DbException);
        EXPECT_EQ(Process({.ext = "101"}).pendingLookups.size(), 1U);
        clock.Advance(30s);
        EXPECT_THAT(Process({.ext = "101"}).pendingLookups, testing::IsEmpty());
    }).join();
}

TEST_P(RefbookProcessor, AsksAgainForTheSubscriberThatTheDatabaseWasAwayFor)
{
    Db().Run(R"(
        INSERT INTO [ext] ([DeviceId], [Ext], [AbonentId], [DateFrom], [Process]) VALUES
            (1, '101', 5, '2024-03-01', 1), (1, '103', NULL, '2024-03-01', 0))");
    Process({});
    test::AwayDatabase away(Installation().Address());
    away.Leave();
    VLMCall held;
    VLMCall unprocessed;
    // On a thread whose connection opens meanwhile, which an SQLite file that moved aside keeps out.
    std::jthread([&] {
        held = Process({.start = At("2024-07-02"), .ext = "101"});
        unprocessed = Process({.start = At("2024-07-02"), .ext = "103"});
        EXPECT_THROW(held.MakePendingLookups(), DbException);
    }).join();
    EXPECT_EQ(std::tuple(held.Status(), held.abonentId, held.isProcess, held.operatorId, held.pendingLookups.size()),
              std::tuple(CallStatus::NoErrors, 0, true, 1, 1U))
        << "nobody's meanwhile";

    away.Return();
    held.ext = "103";
    held.MakePendingLookups();
    unprocessed.MakePendingLookups();
    EXPECT_EQ(std::tuple(held.abonentId, held.isProcess, held.pendingLookups.size()), std::tuple(5, true, 0U))
        << "by the extension as it was";
    EXPECT_FALSE(unprocessed.isProcess);
}

TEST_P(RefbookProcessor, TakesOperatorAndLineFromTheTrunkAndSpotsInternalCalls)
{
    Db().Run(R"(
        INSERT INTO [trunk_group] ([Id], [DeviceId]) VALUES (1, 1), (2, 2);
        INSERT INTO [trunk] ([TrunkGroupId], [Name], [OperatorId], [LinePhoneNumber]) VALUES
            (1, '01', 2, ' 123-45-67 '), (1, '02', NULL, NULL), (2, '03', 2, '555');
        INSERT INTO [ext] ([DeviceId], [Ext]) VALUES (2, '201'), (1, NULL), (1, ''))");

    for (const auto& [trunk, operatorId, line] :
         {std::tuple{"01", 2, "1234567"}, {"1", 1, ""}, {"02", 1, ""}, {"03", 1, ""}, {"", 1, ""}})
    {
        const VLMCall call = Process({.trunk = trunk});
        EXPECT_EQ(std::pair(call.operatorId, call.linePhoneNumber), std::pair(operatorId, QString(line))) << trunk;
        EXPECT_NE(call.direction, CallDirection::Internal) << "a call without a number";
    }
    EXPECT_EQ(Process({.trunk = "01", .linePhoneNumber = "777"}).linePhoneNumber, "777");
    EXPECT_EQ(Process({.dialNumber = "201"}).direction, CallDirection::Internal);
}

TEST_P(RefbookProcessor, TheDefaultOperatorIsTheMarkedOneElseTheFirstElseNone)
{
    for (const auto& [change, defaultId] : {std::pair{"UPDATE [operator] SET [Default] = [Id] - 1", 2},
                                            {"UPDATE [operator] SET [Default] = 0", 1},
                                            {"DELETE FROM [operator]", 0}})
    {
        Db().Run(change);
        EXPECT_EQ(VLMOperators(Db()).DefaultId(), defaultId) << change;
    }
}

} // namespace
} // namespace velmora
