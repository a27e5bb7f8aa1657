#pragma once

#include "common/Clock.h"
#include "platform/telephony/CallCodes.h"

#include <QString>

#include <functional>

namespace velmora {

/// Names a call for as long as it lasts. Positive.
using CallId = int;

struct CallParty
{
    QString number;
    QString name;

    bool operator==(const CallParty&) const = default;
};

/// When something happened to a call: the second of the wall clock, as calls are stored and shown, and the monotonic
/// clock, between whose readings durations are measured to the millisecond.
struct CallMoment
{
    DateTime wallClock;
    Clock::Tick tick;

    static CallMoment Now() { return {Clock::Now(), Clock::Monotonic()}; }
    bool operator==(const CallMoment&) const = default;
};

/// A call as one line sees it: a conversation between two lines is two calls.
struct CallInfo
{
    static constexpr int NoTrunk = -1;

    CallId id = 0;
    /// The line: "EXT 101" or "CO 1".
    QString address;
    CallState state = CallState::Idle;
    CallCause cause = CallCause::None;
    CallOrigin origin = CallOrigin::Unavailable;
    CallReason reason = CallReason::Direct;
    int trunk = NoTrunk;
    /// The call that this one was passed on from, or that is held for its sake; else 0.
    CallId relatedId = 0;

    CallParty caller;
    CallParty called;
    /// Who is at the other end, once the call is answered.
    CallParty connected;
    /// Who passed the call on.
    CallParty redirecting;

    /// Only of a call that is disconnected after the fact: when it is taken to have ended. A call lost with the link to
    /// the exchange ended at the last moment at which the exchange was known to be alive. Any other event happens as
    /// the listener hears of it.
    std::optional<CallMoment> endedAt;

    bool operator==(const CallInfo&) const = default;
};

/// Hears what happens on the exchange, in order. It must not give commands from inside these calls.
class ITelephonyListener
{
public:
    virtual ~ITelephonyListener() = default;

    /// An address was found, or has come into service.
    virtual void OnAddress(const QString& name, bool inService) = 0;
    /// A call begins with `NewCall`, and its last event is the change to `Disconnected`.
    virtual void OnCallEvent(CallEventType type, const CallInfo& call) = 0;
};

/// Hears, from the event loop, why a command that had been given was not carried out after all, or not in full: the
/// exchange refused it, or the command could no longer be carried out once the exchange had answered a question.
using Refusal = std::function<void(const QString& reason)>;

/// Call control on a telephone exchange, on the event loop of one thread.
///
/// A command returns at once and its outcome shows in the events. One that can't be given throws VLMCommonException;
/// one that fails later is told to its `Refusal`.
class ITelephony
{
public:
    virtual ~ITelephony() = default;

    /// Dialling takes two steps, so that the caller knows the id before the first event.
    virtual CallId CreateCall(const QString& address, const QString& number) = 0;
    virtual void Connect(CallId call, Refusal refused) = 0;

    virtual void Answer(CallId call, Refusal refused) = 0;
    /// Ends the call in any state; one that is still offering is rejected.
    virtual void Drop(CallId call, Refusal refused) = 0;
    virtual void Hold(CallId call, Refusal refused) = 0;
    virtual void Unhold(CallId call, Refusal refused) = 0;
    virtual void BlindTransfer(CallId call, const QString& number, Refusal refused) = 0;
    /// Connects the other parties of two calls of one line, which then end.
    virtual void Join(CallId held, CallId connected, Refusal refused) = 0;
};

} // namespace velmora
