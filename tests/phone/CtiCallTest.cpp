#include "phone/CtiCall.h"

#include "phone/IdNameMap.h"
#include "phone/support/ScriptedServer.h"
#include "support/FakeClock.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace velmora::phone {
namespace {

using test::At;
using test::CallEvent;
namespace param = cti::param;

CCtiCall CallOf(const CallEvent& event)
{
    CCtiCall call;
    call.UpdateFromTelegram(event.ToTelegram(), {.extAbonentNames = {{"102", "Петрова"}}});
    return call;
}

TEST(CtiCall, ShowsTheRingTimeAndThenTheTalkTimeWhichStopsAtTheEnd)
{
    const DateTime start = At("2026-12-25 10:00:00");
    CallEvent event{.offered = start};
    EXPECT_EQ(CallOf(event).GetDurationText(start + 3725s), "R62:05");
    EXPECT_EQ(CallOf(event).GetDurationText(start - 1s), "R00:00");

    event = {.state = CallState::Connected, .offered = start, .connected = start + 7s};
    EXPECT_EQ(CallOf(event).GetDurationText(start + 72s), "01:05");

    event.state = CallState::Disconnected;
    event.disconnected = start + 3732s;
    EXPECT_EQ(CallOf(event).GetDurationText(start + 24h), "01:02:05");
    EXPECT_EQ(CallOf(event).GetWaitTimeText(start + 24h), "00:07");
}

TEST(CtiCall, NamesTheContactOrElseTheColleague)
{
    using enum CallOrigin;
    const std::pair<CallEvent, const char*> cases[] = {
        {{.params = {{param::PhonebookId, "3"}, {param::PhonebookName, "Орлов"}, {param::CompanyName, "Заря"}}},
         "Орлов (Заря)"},
        {{.params = {{param::PhonebookId, "3"}, {param::PhonebookName, "Орлов"}}}, "Орлов"},
        {{.origin = Internal, .number = "102"}, "Петрова"},
        {{.origin = Outbound, .number = "102"}, "Петрова"},
        {{.origin = Outbound, .number = "102", .params = {{param::Trunk, "2"}}}, ""},
        {{.origin = Inbound, .number = "102"}, ""},
    };
    for (const auto& [event, name] : cases)
        EXPECT_EQ(CallOf(event).GetContactName(), name);
}

TEST(CtiCall, TellsThePlaceAndAMissingNumber)
{
    const auto place = [](const char* city, const char* region) {
        return CallOf(
                   {.params = {{param::CityName, city}, {param::RegionName, region}, {param::CountryName, "Россия"}}})
            .GetLocation();
    };
    EXPECT_EQ(place("Тверь", "Торжок"), "Тверь->Торжок->Россия");
    EXPECT_EQ(place("Тверь", "Прочие (*)"), "Тверь->Россия");
    EXPECT_EQ(place("", ""), "Россия");

    EXPECT_EQ(CallOf({.number = ""}).GetNumberText(), "Номер не определен");
    EXPECT_EQ(CallOf({.origin = CallOrigin::Outbound, .number = ""}).GetNumberText(), "");
}

} // namespace
} // namespace velmora::phone
