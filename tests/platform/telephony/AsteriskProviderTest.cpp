#include "platform/telephony/asterisk/AsteriskProvider.h"

#include "common/Exception.h"
#include "demo/exchange/StandInExchange.h"
#include "support/FakeClock.h"
#include "support/Printers.h"
#include "support/Support.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using test::WaitUntil;
using testing::ElementsAre;
using enum CallState;

const CallParty Customer{"88125550141", "Невская мебель"};

class Asterisk : public testing::Test, public ITelephonyListener
{
protected:
    Asterisk()
    {
        exchange.Listen();
        Restart();
    }

    void Restart()
    {
        provider.reset();
        ASSERT_TRUE(WaitUntil([&] { return !exchange.HasManager(); }));
        calls.clear();
        states.clear();
        provider.emplace(AsteriskSettings{.port = exchange.Port()}, *this);
        ASSERT_TRUE(WaitUntil([&] { return exchange.HasManager(); }));
    }

    void OnAddress(const QString& name, bool) override { addresses << name; }
    void OnCallEvent(CallEventType type, const CallInfo& call) override
    {
        EXPECT_EQ(type == CallEventType::NewCall, !calls.contains(call.id));
        EXPECT_NE(calls[call.id].state, Disconnected);
        calls[call.id] = call;
        if (type != CallEventType::InfoChanged)
            states[call.id].push_back(call.state);
    }

    /// Waits for the newest call of the line to be in that state.
    CallId Await(const QString& address, CallState state)
    {
        CallId newest = 0;
        EXPECT_TRUE(WaitUntil([&] {
            for (const auto& [id, call] : calls)
                newest = call.address == address ? id : newest;
            return newest != 0 && calls[newest].state == state;
        })) << qPrintable(address)
            << " never came to state " << static_cast<int>(state);
        return newest;
    }

    void Await(CallId id, CallState state)
    {
        EXPECT_TRUE(WaitUntil([&] { return calls.contains(id) && calls[id].state == state; }))
            << "call " << id << " never came to state " << static_cast<int>(state);
    }

    /// The customer talks to 101.
    CallId Converse()
    {
        customer = exchange.CallFromOutside(Customer, "101");
        exchange.Answer("101");
        return Await("EXT 101", Connected);
    }

    CallId ConverseAndHold()
    {
        const CallId call = Converse();
        provider->Hold(call, refused);
        Await(call, OnHold);
        return call;
    }

    /// 101 dials 102, who answers.
    CallId Consult()
    {
        const CallId call = provider->CreateCall("EXT 101", "102");
        provider->Connect(call, refused);
        Await("EXT 102", Offering);
        exchange.Answer("102");
        Await(call, Connected);
        return call;
    }

    void ExpectEverythingEnds()
    {
        EXPECT_TRUE(WaitUntil([&] {
            return exchange.ChannelCount() == 0 &&
                   std::ranges::all_of(calls, [](const auto& call) { return call.second.state == Disconnected; });
        }));
    }

    demo::StandInExchange exchange;
    QString customer;
    QStringList addresses;
    std::map<CallId, CallInfo> calls;
    std::map<CallId, std::vector<CallState>> states;
    std::optional<AsteriskProvider> provider;
    /// What the commands given here were refused with.
    QStringList refusals;
    const Refusal refused = [this](const QString& reason) { refusals << reason; };
};

TEST_F(Asterisk, AGroupCallKeepsItsIdentityThroughAnswerHoldAndResume)
{
    exchange.CallFromOutside(Customer, "100");
    const CallId call = Await("EXT 101", Offering);
    provider->Answer(call, refused);
    for (int round = 0; round < 2; ++round)
    {
        Await(call, Connected);
        provider->Hold(call, refused);
        Await(call, OnHold);
        provider->Unhold(call, refused);
        EXPECT_THROW(provider->Unhold(call, refused), VLMCommonException) << "a double click would drop the call";
    }
    Await(call, Connected);
    provider->Drop(call, refused);
    ExpectEverythingEnds();

    EXPECT_THAT(addresses, ElementsAre("EXT 101", "EXT 102", "EXT 103", "CO 1"));
    EXPECT_THAT(states[call], ElementsAre(Offering, Connected, OnHold, Connected, OnHold, Connected, Disconnected));
    EXPECT_EQ(calls[call].caller, Customer);
    EXPECT_EQ(calls[call].called.number, "100");
    EXPECT_EQ(calls[call].origin, CallOrigin::External);
    EXPECT_EQ(calls[call].trunk, 1);
    EXPECT_EQ(calls[Await("EXT 102", Disconnected)].cause, CallCause::Cancelled);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Asterisk, ADialledCallIsConnectedOnlyWhenTheOtherPartyAnswers)
{
    for (const bool answers : {true, false})
    {
        const CallId call = provider->CreateCall("EXT 101", "98 (812) 5550141");
        provider->Connect(call, refused);
        Await("CO 1", InProgress);
        EXPECT_THAT(states[call], ElementsAre(InProgress));
        if (answers)
            exchange.Answer("trunk");
        exchange.HangUp("trunk", answers ? ami::HangupCause::Normal : ami::HangupCause::Busy);
        ExpectEverythingEnds();

        EXPECT_EQ(states[call].size(), answers ? 3u : 2u);
        EXPECT_EQ(calls[call].cause, answers ? CallCause::Normal : CallCause::Busy);
        EXPECT_EQ(calls[call].called.number, Customer.number);
        EXPECT_EQ(calls[call].trunk, 1);
    }
}

TEST_F(Asterisk, WhatCannotBeDialledFails)
{
    EXPECT_THROW(provider->CreateCall("EXT 101", "102\r\nAction: Logoff"), VLMCommonException);
    EXPECT_THROW(provider->CreateCall("CO 1", "102"), VLMCommonException);
    for (const auto& [address, number, refusal] : {std::tuple{"EXT 199", "102", "No such channel, or unknown command"},
                                                   {"EXT 101", "555", "Extension does not exist."}})
    {
        refusals.clear();
        const CallId call = provider->CreateCall(address, number);
        provider->Connect(call, refused);
        Await(call, Disconnected);
        EXPECT_EQ(calls[call].cause, CallCause::Failed);
        EXPECT_THAT(refusals, ElementsAre(QString("АТС не выполнила команду Originate: ") + refusal));
    }

    const std::size_t dialled = calls.size();
    exchange.CallFromPhone("101", "555");
    ASSERT_TRUE(WaitUntil([&] { return calls.size() > dialled && calls.rbegin()->second.state == Disconnected; }));
    EXPECT_EQ(calls.rbegin()->second.cause, CallCause::BadAddress) << "dialled on the telephone";
}

TEST_F(Asterisk, DroppingARingingCallRejectsIt)
{
    exchange.CallFromPhone("102", "101");
    const CallId call = Await("EXT 101", Offering);
    provider->Drop(call, refused);
    ExpectEverythingEnds();
    EXPECT_EQ(calls[call].cause, CallCause::Rejected);
    EXPECT_EQ(calls[call].origin, CallOrigin::Internal);
    EXPECT_EQ(calls[call].caller.number, "102");
}

TEST_F(Asterisk, NobodyIsStrandedWhenAHeldCallEnds)
{
    for (const QString who : {"trunk", "101", "client"})
    {
        SCOPED_TRACE(qPrintable(who));
        const CallId call = ConverseAndHold();
        who == "client" ? provider->Drop(call, refused) : exchange.HangUp(who);
        ExpectEverythingEnds();
    }
}

TEST_F(Asterisk, RefusesToHoldOrAnswerOnceTheDialPlanHasLostItsContext)
{
    const CallId talking = ConverseAndHold();
    provider->Unhold(talking, refused);
    Await(talking, Connected);
    exchange.LoseContext(dialplan::HoldContext);
    provider->Hold(talking, refused);
    EXPECT_TRUE(WaitUntil([&] { return !refusals.isEmpty() || exchange.ChannelCount() < 2; }));
    EXPECT_EQ(exchange.TalksTo(customer), "101");

    exchange.CallFromPhone("103", "102");
    const CallId ringing = Await("EXT 102", Offering);
    exchange.LoseContext(dialplan::AnswerContext);
    provider->Answer(ringing, refused);
    EXPECT_TRUE(WaitUntil([&] { return refusals.size() == 2 || !exchange.IsRinging("102"); }));
    EXPECT_TRUE(exchange.IsRinging("102"));
    EXPECT_THAT(refusals, ElementsAre("В плане набора АТС нет контекста [cti-hold].",
                                      "В плане набора АТС нет контекста [cti-answer]."));
    EXPECT_THAT(states[talking], ElementsAre(Offering, Connected, OnHold, Connected));
    EXPECT_THAT(states[ringing], ElementsAre(Offering));
}

TEST_F(Asterisk, ATelephonesOwnHoldIsFollowedButNotTakenOff)
{
    const CallId call = Converse();
    exchange.SetHold("101", true);
    Await(call, OnHold);
    EXPECT_THROW(provider->Unhold(call, refused), VLMCommonException);
    exchange.SetHold("101", false);
    Await(call, Connected);
}

TEST_F(Asterisk, TransfersARingingAConnectedAndAHeldCall)
{
    for (const CallState state : {Offering, Connected, OnHold})
    {
        SCOPED_TRACE(static_cast<int>(state));
        if (state == Offering)
            exchange.CallFromOutside(Customer, "101");
        const CallId call = state == Offering ? Await("EXT 101", Offering)
                            : state == OnHold ? ConverseAndHold()
                                              : Converse();
        refusals.clear();
        provider->BlindTransfer(call, "555", refused);
        provider->BlindTransfer(call, "103", refused);

        const CallInfo next = calls[Await("EXT 103", Offering)];
        Await(call, Disconnected);
        EXPECT_EQ(next.caller, Customer);
        EXPECT_EQ(next.reason, state == Offering ? CallReason::Redirect : CallReason::Transfer);
        EXPECT_EQ(next.redirecting.number, "101");
        EXPECT_THAT(refusals, ElementsAre("Звонок не переведен: АТС не знает номера 555."));
        exchange.HangUp("trunk");
        ExpectEverythingEnds();
    }
}

TEST_F(Asterisk, JoinsAHeldCallWithAConsultation)
{
    const CallId held = ConverseAndHold();
    const CallId consultation = Consult();
    provider->Join(held, consultation, refused);
    Await(held, Disconnected);
    Await(consultation, Disconnected);

    EXPECT_EQ(exchange.TalksTo(customer), "102");
    const CallInfo& colleague = calls[Await("EXT 102", Connected)];
    EXPECT_EQ(colleague.caller, Customer);
    EXPECT_EQ(colleague.origin, CallOrigin::External);
    EXPECT_EQ(colleague.reason, CallReason::Transfer);
    exchange.HangUp(customer);
    ExpectEverythingEnds();
}

TEST_F(Asterisk, AHeldPartyOutlivesTheConsultation)
{
    const CallId held = ConverseAndHold();
    const CallId dropped = Consult();
    EXPECT_THROW(provider->Unhold(held, refused), VLMCommonException);
    provider->Drop(dropped, refused);
    Await(dropped, Disconnected);
    Await("EXT 102", Disconnected);
    EXPECT_EQ(calls[held].state, OnHold);

    Consult();
    exchange.HangUp("102");
    EXPECT_EQ(calls[Await("EXT 101", Offering)].caller, Customer) << "the operator is rung again";
}

TEST_F(Asterisk, DroppingAConsultationWithoutTheHoldContextKeepsTheHeldParty)
{
    const CallId held = ConverseAndHold();
    const CallId dropped = Consult();
    exchange.LoseContext(dialplan::HoldContext);
    provider->Drop(dropped, refused);
    Await(dropped, Disconnected);
    Await("EXT 102", Disconnected);

    EXPECT_THAT(refusals, ElementsAre("В плане набора АТС нет контекста [cti-hold]: завершена только консультация, "
                                      "удержанный собеседник остается на линии."));
    ASSERT_TRUE(WaitUntil([&] { return exchange.IsRinging("101") || exchange.ChannelCount() == 0; }));
    EXPECT_EQ(calls[Await("EXT 101", Offering)].caller, Customer) << "the operator is rung again";
    EXPECT_EQ(calls[held].cause, CallCause::Normal);
}

TEST_F(Asterisk, TakesUpTheCallsInProgressAtItsStart)
{
    ConverseAndHold();
    exchange.CallFromPhone("102", "103");
    Restart();

    EXPECT_EQ(calls[Await("EXT 102", InProgress)].called.number, "103");
    EXPECT_EQ(calls[Await("EXT 103", Offering)].origin, CallOrigin::Internal);
    const CallId held = Await("EXT 101", OnHold);
    EXPECT_EQ(calls[held].caller, Customer);
    EXPECT_EQ(calls[held].trunk, 1);
    provider->Unhold(held, refused);
    Await(held, Connected);
}

TEST_F(Asterisk, CatchesUpAfterABriefOutageAndGivesUpInALongOne)
{
    const CallId lasting = Converse();
    exchange.CallFromPhone("102", "103");
    const CallId ending = Await("EXT 103", Offering);
    test::FakeClock clock;
    const auto waitWithTimeRunning = [&](const std::function<bool()>& condition) {
        return WaitUntil([&] {
            clock.Advance(5ms);
            return condition();
        });
    };

    exchange.StopListening();
    exchange.HangUp("102");
    exchange.Listen(exchange.Port());
    ASSERT_TRUE(waitWithTimeRunning([&] { return exchange.HasManager(); }));
    Await(ending, Disconnected);
    EXPECT_THAT(states[lasting], ElementsAre(Offering, Connected));

    exchange.StopListening();
    EXPECT_TRUE(waitWithTimeRunning([&] {
        clock.Advance(1s);
        return calls[lasting].state == Disconnected;
    }));
    EXPECT_THROW(provider->CreateCall("EXT 101", "102"), VLMCommonException);
}

TEST_F(Asterisk, ACallDialledWhileTheExchangeIsFrozenEndsAsItBegan)
{
    test::FakeClock clock(Clock::Now(), test::FakeClock::Monotonic::StandsStill);
    const CallMoment lastMessage = CallMoment::Now();
    const CallId talking = Converse();
    exchange.Freeze();
    clock.Advance(4s);
    const CallId dialled = provider->CreateCall("EXT 102", "103");
    provider->Connect(dialled, refused);
    const CallMoment dialledAt = CallMoment::Now();

    EXPECT_TRUE(WaitUntil([&] {
        clock.Advance(1s);
        return calls[dialled].state == Disconnected && calls[talking].state == Disconnected;
    }));
    EXPECT_EQ(calls[talking].endedAt, lastMessage);
    EXPECT_EQ(calls[dialled].endedAt, dialledAt) << "not before the call began";
}

} // namespace
} // namespace velmora
