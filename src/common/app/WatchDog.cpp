#include "common/app/WatchDog.h"

#include "common/FileLogger.h"
#include "common/db/DbException.h"
#include "common/db/DbHelper.h"

#include <condition_variable>
#include <mutex>

namespace velmora {

namespace {

constexpr QStringView LogSource = u"WatchDog";
constexpr auto TickPeriod = 1s;
constexpr auto TestPeriod = 5s;
constexpr int FailuresOfALoss = 5;

bool TestConnection()
{
    try
    {
        return !DbGetConnection().OpenRecordset("SELECT 'Testing connection...'").IsEOF();
    }
    catch (const DbException&)
    {
        return false;
    }
}

void Watch(const std::stop_token& stop, const std::function<void()>& chore)
{
    ConnectionWatch watch;
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    while (!stopped.wait_for(lock, stop, TickPeriod, [&] { return stop.stop_requested(); }))
    {
        try
        {
            watch.CheckConnection();
            if (chore)
                chore();
        }
        catch (const std::exception& error)
        {
            LogError(LogSource, error);
        }
    }
}

} // namespace

void ConnectionWatch::CheckConnection()
{
    if (std::chrono::round<seconds>(Clock::Monotonic() - m_lastTest) <= TestPeriod)
        return;
    m_lastTest = Clock::Monotonic();

    if (TestConnection())
    {
        if (std::exchange(m_failures, 0) == FailuresOfALoss)
            LogMessage(LogSource, u"Соединение с базой данных восстановлено.");
    }
    else if (m_failures < FailuresOfALoss && ++m_failures == FailuresOfALoss)
    {
        LogMessage(LogSource, u"Соединение с базой данных разорвано.");
    }
}

WatchDog::WatchDog(std::function<void()> chore)
    : m_thread(Watch, std::move(chore))
{}

} // namespace velmora
