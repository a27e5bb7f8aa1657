#include "common/Exception.h"
#include "phone/support/ScriptedServer.h"
#include "phone/support/TestClient.h"
#include "support/FakeClock.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace velmora::phone {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
namespace param = cti::param;

class Calls : public testing::Test
{
protected:
    Calls() { m_server.Take(); }

    static CallEvent GroupCall(const QString& ext, const QString& calledNumber = "500")
    {
        CallEvent event = CallEvent::Ringing(ext);
        event.calledNumber = calledNumber;
        return event;
    }

    FakeClock m_clock;
    TestInstallation m_installation;
    ScriptedServer m_server;
    TestClient m_client{m_server.Port()};
    CallCenter& m_center = m_client.callCenter;
};

TEST_F(Calls, AnOwnCallIsAnnouncedOnceAndLingersThreeSeconds)
{
    int announced = 0;
    QObject::connect(&m_center, &CallCenter::IncomingCall, [&] { ++announced; });
    CallEvent onTrunk = CallEvent::Ringing();
    onTrunk.line = "CO 1";
    CallEvent call = CallEvent::Ringing();

    m_server.Send(onTrunk);
    m_server.Send(CallEvent::Ringing("102"));
    m_server.Send(call);
    m_server.Send(call.Connect());
    m_server.Send(call.End());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(m_center.GetCurrentCall(), nullptr);

    m_clock.Advance(3s);
    m_center.RemoveEndedCalls();
    EXPECT_THAT(m_center.MyCalls().Calls(), SizeIs(1));
    m_clock.Advance(1s);
    m_center.RemoveEndedCalls();
    EXPECT_THAT(m_center.MyCalls().Calls(), IsEmpty());
}

TEST_F(Calls, OnlyLiveOwnCallsAreHeldOrJoined)
{
    m_client.options.workGroupNo = "500";
    m_client.options.notifyGroupCalls = true;
    CallEvent held = CallEvent::Ringing().Connect();
    held.state = CallState::OnHold;
    m_server.Send(CallEvent::Ringing().End());
    m_server.Send(GroupCall("102").Connect());
    m_server.Send(held);
    ASSERT_THAT(m_center.MyCalls().Calls(), SizeIs(3));

    m_center.HoldConnectedCall();
    EXPECT_THAT(m_server.Take(), IsEmpty());
    EXPECT_FALSE(m_center.CanJoinCalls());

    const CallEvent talking = CallEvent::Ringing().Connect();
    m_server.Send(talking);
    m_center.HoldConnectedCall();
    EXPECT_THAT(Describe(m_server.Take(), {param::CallGuid}), ElementsAre("6009 CALL_GUID=" + talking.guid));
    EXPECT_TRUE(m_center.CanJoinCalls());
}

TEST_F(Calls, ARingOfTheGroupIsAnsweredOnTheOwnTelephone)
{
    m_client.options.workGroupNo = "500";
    m_client.options.notifyGroupCalls = true;
    const CallEvent colleagues = GroupCall("102");
    const CallEvent own = GroupCall("101");
    m_server.Send(colleagues);
    m_server.Send(own);

    EXPECT_EQ(m_center.GetCurrentCall()->GetGuid(), own.guid);
    m_center.SendAnswer(m_center.MyCalls().Find(colleagues.guid));
    m_center.SendAnswer(nullptr);
    EXPECT_THAT(Describe(m_server.Take(), {param::CallGuid}), ElementsAre("6006 CALL_GUID=" + own.guid));
}

TEST_F(Calls, ANoteThatNoMessageCouldCarryIsRefused)
{
    CCtiCall call;
    call.SetComment(QString(9000, u'я'));
    EXPECT_THROW(m_center.SendCallNote(call), VLMCommonException);
}

TEST_F(Calls, OnlyEndedOutsideCallsToTheGroupWait)
{
    m_client.options.autoRedial = true;
    m_server.Send(GroupCall("101", "").End());
    EXPECT_THAT(m_center.GroupCalls().Calls(), IsEmpty()) << "there is no group";

    m_client.options.workGroupNo = "500";
    CallEvent internal = GroupCall("102").End();
    internal.origin = CallOrigin::Internal;
    for (const CallEvent& event : {internal, GroupCall("102"), GroupCall("102", "501").End()})
        m_server.Send(event);
    EXPECT_THAT(m_center.GroupCalls().Calls(), IsEmpty());

    m_server.Send(GroupCall("102").End());
    m_server.Send(GroupCall("102").Connect().End());
    EXPECT_THAT(m_center.GroupCalls().Calls(), SizeIs(2));
    EXPECT_THAT(m_server.Take(), IsEmpty()) << "a colleague's call is not dialled back";
}

TEST_F(Calls, AnOwnGroupCallIsDialledBackOnceAndItsAgeStopsWhenTaken)
{
    m_client.options.workGroupNo = "500";
    m_client.options.autoRedial = true;
    const CallEvent missed = GroupCall("101").End();
    m_server.Send(missed);
    m_server.Send(missed);
    EXPECT_THAT(Describe(m_server.Take(), {param::DialNumber, param::IsInternal, param::WorkCallGuid}),
                ElementsAre("6001 DIAL_NUMBER=84951234567 IS_INTERNAL=0 WORK_CALL_GUID=" + missed.guid));

    m_server.Send(GroupCall("103").End());
    m_clock.Advance(20s);
    const CallEvent later = GroupCall("103").End();
    m_server.Send(later);
    m_server.Send(cti::Code::WorkCallTaken, {{param::WorkCallGuid, missed.guid}, {param::AgentExt, "102"}});
    m_clock.Advance(1h);
    const CallPtr call = m_center.GroupCalls().Find(missed.guid);
    EXPECT_EQ(call->GetExt(), "102");
    EXPECT_EQ(call->GetAgeText(Clock::Now()), "00:20");

    m_server.Send(cti::Code::WorkCallClosed, {{param::WorkCallGuid, missed.guid}});
    EXPECT_THAT(m_center.GroupCalls().Calls(), ElementsAre(m_center.GroupCalls().Find(later.guid)))
        << "the same ring at 103 goes too, the caller's second attempt stays";
}

} // namespace
} // namespace velmora::phone
