#include "TeskTapiHub/CallStore.h"
#include "TeskTapiHub/LineRegistry.h"
#include "TeskTapiHub/PrefixMaps.h"
#include "common/Text.h"
#include "cti/Telegram.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"

namespace velmora::hub {
namespace {

TEST(PrefixMaps, RewriteNumbersByTheFirstMatchingRule)
{
    const test::TestInstallation installation;
    installation.Db().Run("INSERT INTO [dial_prefix_map] ([Prefix], [Replace], [SortOrder]) "
                          "VALUES ('8100', '8', 2), ('8', '9810', 1), ('', '0', 3)");
    test::WriteFile(installation.TempPath("prefix_replace.ini"), "[PrefixMap]\n5 = *70*\n8 = *71*+7\n");
    PrefixMaps maps = LoadPrefixMaps(installation.Db(), installation.TempPath({}), "");

    for (const auto& [number, mode, dialled] : {std::tuple{"8-100-5550001", DialMode::Outside, "98101005550001"},
                                                {"5550001", DialMode::Outside, "05550001"},
                                                {"8-01", DialMode::Internal, "801"},
                                                {"8495", DialMode::SpecialCode, "*71*+7495"},
                                                {"7495", DialMode::SpecialCode, "7495"}})
        EXPECT_EQ(maps.ReplaceDialPrefix(number, mode), dialled);
    EXPECT_EQ(maps.ApplyPrefixMap("+7495, +7812"), "8495, 8812");
    maps.coAccessPrefix = "9";
    EXPECT_EQ(maps.ReplaceDialPrefix("8-100-5550001", DialMode::Outside), "981005550001");
}

TEST(LineRegistry, FindsALineByItsWholeNameOrNumber)
{
    CLineRegistry lines;
    for (const char* name : {"STATION 112", "CO 12", "STATION 0012"})
        lines.Add(name);
    for (const auto& [text, name] :
         {std::pair{"12", "STATION 0012"}, {"CO 12", "CO 12"}, {"", ""}, {"1", ""}, {"EXT 12", ""}})
        EXPECT_EQ(lines.Find(text) ? lines.Find(text)->GetName() : "", name) << text;
}

class CallRecord : public test::DatabaseTest
{
protected:
    CServCall Incoming(const QString& number)
    {
        CServCall call{.guid = NewGuid()};
        Take(call, CallState::Offering, number);
        return call;
    }

    void Take(CServCall& call, CallState state, const QString& number = {}) const
    {
        call.Update(Report(state, number), prefixes);
        call.DetermineParties(prefixes, analysis);
    }

    static CallInfo Report(CallState state, const QString& number)
    {
        return {.address = "EXT 0101", .state = state, .origin = CallOrigin::External, .trunk = 2, .caller = {number}};
    }

    VLMRefbookManager books;
    std::unique_ptr<const VLMNumberProcessor> processor = VLMNumberProcessor::InitForTapiHub(books);
    NumberAnalysis analysis{DialSettings::Load(Db()), *processor};
    PrefixMaps prefixes;
};
VLM_ON_BOTH_ENGINES(CallRecord);

TEST_P(CallRecord, ClassifiesTheOtherPartysNumber)
{
    using enum CallCategory;
    for (const auto& [dialled, isdn, category] : {std::tuple{"105", "", CodeNotFound},
                                                  {"555-01-23", "74955550123", Local},
                                                  {"84955550123", "74955550123", Local},
                                                  {"84965550123", "74965550123", Area},
                                                  {"88125550141", "78125550141", LongDistance},
                                                  {"89165550110", "79165550110", Mobile},
                                                  {"810380445550100", "380445550100", International},
                                                  {"8109995550100", "9995550100", CodeNotFound}})
    {
        const PartyNumber number = analysis.Analyse(dialled);
        EXPECT_EQ(number.isdn, isdn) << dialled;
        EXPECT_EQ(number.category, category) << dialled;
    }
}

TEST_P(CallRecord, RewritesANumberOnceAndForgetsTheOldOneWhenItChanges)
{
    prefixes.callerIdPrefixes = {{"8", "88"}};
    CServCall call = Incoming("8125550141");
    call.LookUp(Db());
    Take(call, CallState::Connected);
    EXPECT_EQ(call.number.dialNumber, "88125550141");
    EXPECT_EQ(call.names.value().city, "Санкт-Петербург");

    Take(call, CallState::Connected, "102");
    call.LookUp(Db());
    EXPECT_EQ(call.number.cityCode, "");
    EXPECT_EQ(call.names->city, "");
}

TEST_P(CallRecord, IsStoredOnceWithItsTimesAndClearedWhenOld)
{
    Db().Run("INSERT INTO [trunk] ([Name], [LinePhoneNumber]) VALUES ('12', '111'), ('02', '555-01-02')");
    test::FakeClock clock(test::At("2026-12-26 23:59:58"));
    CServCall call = Incoming("88125550141");
    clock.Advance(5s);
    Take(call, CallState::Connected);
    clock.Advance(60s);
    Take(call, CallState::Disconnected);
    call.SaveToDb(Db());
    call.SaveToDb(Db());

    const DbRecordset row = Db().OpenRecordset("SELECT * FROM [cti_call]");
    ASSERT_EQ(row.GetRecordCount(), 1);
    EXPECT_EQ(row.GetDateTime("CallDate") + row.GetTime("CallTime").sinceMidnight, test::At("2026-12-26 23:59:58"));
    EXPECT_EQ(row.GetInt("Ring"), 5);
    EXPECT_EQ(row.GetInt("Duration"), 60);
    EXPECT_EQ(row.GetString("Ext"), "101");
    EXPECT_EQ(row.GetString("PhoneNumber"), "5550141");
    EXPECT_EQ(row.GetString("LinePhoneNumber"), "5550102");

    OldCallCleaner never(days(0));
    OldCallCleaner cleaner(days(2));
    for (const int left : {1, 0})
    {
        clock.Advance(days(1));
        never.CleanUp(Db());
        cleaner.CleanUp(Db());
        EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [cti_call]"), left);
    }
}

TEST_P(CallRecord, TellsTheSecondsInWhichItsMomentsFellAndRoundsItsDurations)
{
    const DateTime start = test::At("2026-12-26 10:00:00");
    const auto sentAt = [](int second) { return QString("2026-12-26 10:00:%1").arg(second, 2, 10, QChar(u'0')); };
    struct Case
    {
        milliseconds offeredAfter;
        milliseconds ringing;
        std::optional<milliseconds> talking;
        int ring;
        int duration;
        int connectedAt;
        int disconnectedAt;
    };
    for (const auto& [offeredAfter, ringing, talking, ring, duration, connectedAt, disconnectedAt] :
         {Case{0ms, 4500ms, 4400ms, 5, 4, 4, 8},
          {0ms, 4400ms, 4500ms, 4, 5, 4, 8},
          {0ms, 500ms, 2500ms, 1, 3, 0, 3},
          {0ms, 1499ms, 0ms, 1, 0, 1, 1},
          {0ms, 2500ms, std::nullopt, 3, 0, 0, 2},
          {900ms, 2000ms, 300ms, 2, 0, 2, 3},
          {700ms, 2400ms, 3070ms, 2, 3, 3, 6}})
    {
        SCOPED_TRACE(testing::Message() << offeredAfter.count() << " " << ringing.count());
        test::FakeClock clock(start, test::FakeClock::Monotonic::StandsStill);
        clock.Advance(offeredAfter);
        CServCall call = Incoming("88125550141");
        clock.Advance(ringing);
        if (talking)
        {
            Take(call, CallState::Connected);
            clock.Advance(*talking);
        }
        Take(call, CallState::Disconnected);
        call.SaveToDb(Db());

        const DbRecordset row =
            Db().OpenRecordset("SELECT * FROM [cti_call] WHERE [GUID] = @GUID", {{"@GUID", call.guid}});
        EXPECT_EQ(row.GetDateTime("CallDateTime"), start);
        EXPECT_EQ(row.GetInt("Ring"), ring);
        EXPECT_EQ(row.GetInt("Duration"), duration);
        cti::CTelegram event;
        call.FillTelegram(event);
        EXPECT_EQ(event.GetParam(cti::param::OfferTime), sentAt(0));
        EXPECT_EQ(event.GetParam(cti::param::ConnectTime), talking ? sentAt(connectedAt) : "0");
        EXPECT_EQ(event.GetParam(cti::param::DisconnectTime), sentAt(disconnectedAt));
    }
}

} // namespace
} // namespace velmora::hub
