#include "TeskTapiHub/CallMonitor.h"

#include "TeskTapiHub/HubEnvironment.h"
#include "TeskTapiHub/PrefixMaps.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"

#include <span>

namespace velmora::hub {
namespace {

using cti::CTelegram;
using enum CallEventType;
namespace param = cti::param;

/// The monitor as the server runs it, told of the exchange's calls by the test, on a clock that moves only when told.
class Monitor : public test::DatabaseTest
{
protected:
    Monitor()
    {
        QObject::connect(&*monitor, &CallMonitor::CallEvent,
                         [this](const CTelegram& event) { events.push_back(event); });
    }

    /// Waits until the monitor has sent this many events in all.
    [[nodiscard]] bool AwaitEvents(std::size_t count)
    {
        return test::WaitUntil([&] { return events.size() >= count; });
    }

    /// Stores the calls that the monitor still holds, and returns once the store has written everything.
    void Stop() { monitor.reset(); }

    qint64 Count(const QString& condition = "1 = 1") const
    {
        return Db().ScalarInt("SELECT COUNT(*) FROM [cti_call] WHERE " + condition);
    }

    test::FakeClock clock{test::At("2026-12-26 10:00:00"), test::FakeClock::Monotonic::StandsStill};
    VLMRefbookManager books;
    std::unique_ptr<const VLMNumberProcessor> processor = VLMNumberProcessor::InitForTapiHub(books);
    NumberAnalysis analysis{DialSettings::Load(Db()), *processor};
    PrefixMaps prefixes;
    ServerSettings settings;
    std::optional<CallMonitor> monitor{std::in_place, settings, prefixes, analysis};
    std::vector<CTelegram> events;
};
VLM_ON_BOTH_ENGINES(Monitor);

TEST_P(Monitor, UpdatesTheOneRowOfAnEndedCallUntilItLeavesItsLine)
{
    CallInfo call{.id = 1,
                  .address = "EXT 101",
                  .state = CallState::Offering,
                  .origin = CallOrigin::External,
                  .trunk = 0,
                  .caller = {"88125550141"}};
    monitor->OnCallEvent(NewCall, call);
    clock.Advance(4500ms);
    call.state = CallState::Connected;
    monitor->OnCallEvent(StateChanged, call);
    clock.Advance(60'400ms);
    call.state = CallState::Disconnected;
    monitor->OnCallEvent(StateChanged, call);
    ASSERT_TRUE(AwaitEvents(3));
    const QString guid = events.front().GetParam(param::CallGuid);

    clock.Advance(1s);
    monitor->SetComment(guid, "Перезвонить");
    call.cause = CallCause::Normal;
    monitor->OnCallEvent(InfoChanged, call);
    clock.Advance(2s);
    monitor->OnCallEvent(InfoChanged, call);
    clock.Advance(1ms);
    monitor->OnCallEvent(NewCall, {.id = 2, .address = "EXT 101", .state = CallState::Offering, .trunk = 0});
    ASSERT_TRUE(AwaitEvents(6));
    for (const CTelegram& event : std::span(events).first(5))
        EXPECT_EQ(event.GetParam(param::CallGuid), guid);
    EXPECT_EQ(events[4].GetParam(param::DisconnectTime), "2026-12-26 10:01:04");
    EXPECT_NE(events[5].GetParam(param::CallGuid), guid) << "a record leaves its line 3 s after its end";

    Stop();
    EXPECT_EQ(Count("[GUID] = '" + guid + "'"), 1);
    EXPECT_EQ(Count("[GUID] = '" + guid +
                    "' AND [Ring] = 5 AND [Duration] = 60 AND [TEventCause] = 1 AND "
                    "[Note] = 'Перезвонить'"),
              1);
    EXPECT_EQ(Count(), 2) << "the call in progress is stored at the stop";
    EXPECT_EQ(events.size(), 6u) << "a comment on an ended call is not told";
}

TEST_P(Monitor, TellsTheInsidePartyOfAnOutsideLineFromTheEventAfterTheOneThatNamesIt)
{
    CallId id = 0;
    for (const auto& [line, caller, called, origin, firstExt] :
         {std::tuple{"CO 3", "105", "84951234567", CallOrigin::Outbound, ""},
          {"CO 3", "84951234567", "105", CallOrigin::Inbound, ""},
          {"STATION 0105", "105", "84951234567", CallOrigin::Outbound, "105"}})
    {
        SCOPED_TRACE(testing::Message() << line << " " << caller);
        events.clear();
        CallInfo call{.id = ++id,
                      .address = line,
                      .state = CallState::InProgress,
                      .origin = origin,
                      .caller = {caller},
                      .called = {called}};
        monitor->OnCallEvent(NewCall, call);
        call.state = CallState::Connected;
        monitor->OnCallEvent(StateChanged, call);

        ASSERT_TRUE(AwaitEvents(2));
        EXPECT_EQ(events[0].GetParam(param::Ext), firstExt);
        EXPECT_EQ(events[1].GetParam(param::Ext), "105");
        for (const CTelegram& event : events)
            EXPECT_EQ(event.GetParam(param::DialNumber), "84951234567");
    }
}

} // namespace
} // namespace velmora::hub
