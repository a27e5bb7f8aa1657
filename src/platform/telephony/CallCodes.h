#pragma once

// How a call is described. The numbers travel to the clients and are stored with the call.
namespace velmora {

enum class CallState
{
    Idle = 0,
    /// We dial, and the other party has not answered yet.
    InProgress = 1,
    Connected = 2,
    Disconnected = 3,
    /// Our telephone rings.
    Offering = 4,
    OnHold = 5,
    Queued = 6,
};

/// The ids of `tapi_call_origin`.
enum class CallOrigin
{
    Outbound = 1,
    Internal = 2,
    External = 4,
    Unknown = 16,
    Unavailable = 32,
    Conference = 64,
    Inbound = 128,
};

constexpr bool IsIncoming(CallOrigin origin)
{
    using enum CallOrigin;
    return origin == Internal || origin == External || origin == Conference || origin == Inbound;
}

/// How the call came to its line: ids of `tapi_call_reason`.
enum class CallReason
{
    Direct = 1,
    Redirect = 64,
    Transfer = 256,
    Unavailable = 2048,
};

/// Why a call ended.
enum class CallCause
{
    None = 0,
    Normal = 1,
    Busy = 2,
    BadAddress = 3,
    NoAnswer = 4,
    Cancelled = 5,
    Rejected = 6,
    Failed = 7,
};

enum class CallEventType
{
    NewCall = 4,
    StateChanged = 8,
    InfoChanged = 64,
};

} // namespace velmora
