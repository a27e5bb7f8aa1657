#pragma once

#include "common/Clock.h"

namespace velmora::test {

/// "2026-12-26" or "2026-12-26 17:05:00".
inline DateTime At(const char* text)
{
    return ParseDateTime(QString(text)).value();
}

/// While it lives the wall clock stands still, and both clocks jump when told to. The monotonic clock runs on with the
/// real one in between, unless it is told to stand still too: a test of durations to the millisecond needs that.
class FakeClock
{
public:
    enum class Monotonic
    {
        Runs,
        StandsStill,
    };

    explicit FakeClock(DateTime now = Clock::Now(), Monotonic monotonic = Monotonic::Runs)
        : m_start(now)
        , m_monotonicStart(monotonic == Monotonic::StandsStill ? std::optional(Clock::Monotonic()) : std::nullopt)
    {
        Advance(0ms);
    }
    ~FakeClock() { Clock::Override(std::nullopt, 0ms); }
    Q_DISABLE_COPY_MOVE(FakeClock)

    /// The wall clock moves by whole seconds: it shows the second in which the moment lies.
    void Advance(milliseconds step)
    {
        m_elapsed += step;
        const auto standing = m_monotonicStart ? std::optional(*m_monotonicStart + m_elapsed) : std::nullopt;
        Clock::Override(m_start + std::chrono::floor<seconds>(m_elapsed), m_elapsed, standing);
    }

private:
    DateTime m_start;
    std::optional<Clock::Tick> m_monotonicStart;
    milliseconds m_elapsed{};
};

} // namespace velmora::test
