#pragma once

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora::hub {

/// Takes database work off the event loop: one job after another, on a thread with a connection of its own.
///
/// The queue is guarded by a standard mutex rather than kept by a Qt thread pool, so that the thread sanitizer sees
/// what a job is handed.
class DbWorker
{
public:
    DbWorker()
        : m_thread([this] { Serve(); })
    {}
    /// Waits for the running job only, and delivers nothing more.
    ~DbWorker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.clear();
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    DbWorker(const DbWorker&) = delete;
    DbWorker& operator=(const DbWorker&) = delete;

    /// `job` must not throw. Its result goes to `done` on the event loop.
    template <typename Job, typename Done>
    void Run(Job job, Done done)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.emplace_back([this, job = std::move(job), done = std::move(done)]() mutable {
                QMetaObject::invokeMethod(
                    &m_receiver, [result = job(), done = std::move(done)] { done(result); }, Qt::QueuedConnection);
            });
        }
        m_wake.notify_one();
    }

private:
    void Serve()
    {
        while (true)
        {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_stopping)
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    QObject m_receiver;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    /// Last, so that it starts once the rest exists.
    std::thread m_thread;
};

} // namespace velmora::hub
