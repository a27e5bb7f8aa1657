#include "common/Clock.h"

#include <atomic>
#include <ctime>

namespace velmora {

namespace {

constexpr DateTime NotOverridden = DateTime::min();

std::atomic<DateTime> overriddenNow{NotOverridden};
std::atomic<milliseconds> monotonicLead{0ms};
constexpr Clock::Tick MonotonicRuns = Clock::Tick::min();
std::atomic<Clock::Tick> standingMonotonic{MonotonicRuns};

} // namespace

DateTime Clock::Now()
{
    if (const DateTime now = overriddenNow; now != NotOverridden)
        return now;

    // Asked for every line that an exchange prints, so the zone is looked up once a second.
    thread_local std::time_t lastUtc = 0;
    thread_local DateTime lastLocal;
    const std::time_t utc = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (utc != lastUtc)
    {
        std::tm local{};
        localtime_r(&utc, &local);
        lastUtc = utc;
        lastLocal = DateTime(seconds(utc + local.tm_gmtoff));
    }
    return lastLocal;
}

Clock::Tick Clock::Monotonic()
{
    if (const Tick standing = standingMonotonic; standing != MonotonicRuns)
        return standing;
    return std::chrono::steady_clock::now() + monotonicLead.load();
}

void Clock::Override(std::optional<DateTime> now, milliseconds ahead, std::optional<Tick> monotonic)
{
    overriddenNow = now.value_or(NotOverridden);
    monotonicLead = ahead;
    standingMonotonic = monotonic.value_or(MonotonicRuns);
}

} // namespace velmora
