#pragma once

#include "common/DateTime.h"

namespace velmora {

/// The only source of "now". Safe on any thread.
class Clock
{
public:
    using Tick = std::chrono::steady_clock::time_point;

    /// The wall clock of this machine.
    static DateTime Now();
    static DateTime Today() { return TruncateToDay(Now()); }
    /// For periods and time-outs: never jumps.
    static Tick Monotonic();

    /// A test's way to move time; see FakeClock. While `now` is set the wall clock stands at it. While `monotonic` is
    /// set the monotonic clock stands at it, and otherwise it runs `ahead` of the real one.
    static void Override(std::optional<DateTime> now, milliseconds ahead, std::optional<Tick> monotonic = std::nullopt);
};

} // namespace velmora
