#pragma once

#include "common/Clock.h"

#include <functional>
#include <thread>

namespace velmora {

/// Decides from tests of the database connection when it counts as lost and as back, and logs each once.
class ConnectionWatch
{
public:
    /// Tests the calling thread's connection, if the last test was more than five seconds ago. A lost connection opens
    /// itself anew at the next test, as every other thread's does at its next statement.
    void CheckConnection();

private:
    Clock::Tick m_lastTest = Clock::Monotonic();
    int m_failures = 0;
};

/// A server's worker that watches the database connection, with a thread and a connection of its own.
class WatchDog
{
public:
    /// `chore` is further work for each tick, once a second on the watchdog's thread. What it throws is logged.
    explicit WatchDog(std::function<void()> chore = {});

private:
    std::jthread m_thread;
};

} // namespace velmora
