#pragma once

#include <QObject>
#include <QThreadPool>

namespace velmora::hub {

/// Takes database work off the event loop: one job after another, on a thread with a connection of its own.
class DbWorker
{
public:
    DbWorker()
    {
        m_thread.setMaxThreadCount(1);
        m_thread.setExpiryTimeout(-1);
    }
    /// Waits for the running job only, and delivers nothing more.
    ~DbWorker() { m_thread.clear(); }

    /// `job` must not throw. Its result goes to `done` on the event loop.
    template <typename Job, typename Done>
    void Run(Job job, Done done)
    {
        m_thread.start([this, job = std::move(job), done = std::move(done)]() mutable {
            QMetaObject::invokeMethod(
                &m_receiver, [result = job(), done = std::move(done)] { done(result); }, Qt::QueuedConnection);
        });
    }

private:
    QObject m_receiver;
    QThreadPool m_thread;
};

} // namespace velmora::hub
