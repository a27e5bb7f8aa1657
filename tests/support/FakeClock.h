#pragma once

#include "common/Clock.h"

namespace velmora::test {

/// "2026-12-26" or "2026-12-26 17:05:00".
inline DateTime At(const char* text)
{
    return ParseDateTime(QString(text)).value();
}

/// While it lives the wall clock stands still, and both clocks jump when told to.
class FakeClock
{
public:
    explicit FakeClock(DateTime now = Clock::Now())
        : m_start(now)
    {
        Advance(0ms);
    }
    ~FakeClock() { Clock::Override(std::nullopt, 0ms); }
    Q_DISABLE_COPY_MOVE(FakeClock)

    void Advance(milliseconds step)
    {
        m_elapsed += step;
        Clock::Override(m_start + std::chrono::floor<seconds>(m_elapsed), m_elapsed);
    }

private:
    DateTime m_start;
    milliseconds m_elapsed{};
};

} // namespace velmora::test
