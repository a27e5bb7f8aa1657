#include "TeskTapiHub/CallMonitor.h"

#include "TeskTapiHub/HubEnvironment.h"
#include "TeskTapiHub/PrefixMaps.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"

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
