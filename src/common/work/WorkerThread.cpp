#include "common/work/WorkerThread.h"

#include "common/db/DbException.h"

#include <QScopedValueRollback>

namespace velmora {
namespace {

/// Unwinds an all-or-nothing attempt for the time of a pause.
struct AttemptInterrupted
{};

} // namespace

WorkerThread::WorkerThread(IVLMProgress& progress)
    : m_progress(progress)
{}

WorkerThread::~WorkerThread()
{
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void WorkerThread::Start(WorkerJob job)
{
    if (IsRunning())
        throw VLMCommonException("Процесс еще выполняется. Дождитесь окончания и повторите попытку.");
    m_stop = {};
    m_paused = false;
    m_thread = std::thread([this, job = std::move(job)] { Run(job); });
}

void WorkerThread::Pause()
{
    m_paused = true;
}

void WorkerThread::Resume()
{
    const std::lock_guard lock(m_mutex);
    m_paused = false;
    m_changed.notify_all();
}

void WorkerThread::Stop()
{
    m_stop.request_stop();
}

void WorkerThread::Answer(bool yes)
{
    const std::lock_guard lock(m_mutex);
    m_answer = yes;
    m_changed.notify_all();
}

void WorkerThread::SetCurrent(qint64 value)
{
    m_progress.SetCurrent(value);
    if (!m_inAttempt)
        WaitWhilePaused();
}

void WorkerThread::CheckPoint()
{
    if (m_inAttempt && m_paused)
        throw AttemptInterrupted();
    WaitWhilePaused();
    if (m_stop.stop_requested())
        throw WorkStopped();
}

bool WorkerThread::Ask(const QString& question)
{
    CheckPoint();
    std::unique_lock lock(m_mutex);
    m_answer.reset();
    QMetaObject::invokeMethod(
        this, [this, question] { emit Asked(question); }, Qt::QueuedConnection);
    if (!m_changed.wait(lock, StopToken(), [this] { return m_answer.has_value(); }))
        throw WorkStopped();
    return *m_answer;
}

void WorkerThread::RunAllOrNothing(const std::function<void()>& attempt)
{
    for (;;)
    {
        CheckPoint();
        try
        {
            const QScopedValueRollback inAttempt(m_inAttempt, true);
            return attempt();
        }
        catch (const AttemptInterrupted&)
        {
            m_progress.SetCurrent(0);
        }
    }
}

void WorkerThread::Run(const WorkerJob& job)
{
    bool succeeded = false;
    std::exception_ptr failure;
    try
    {
        job(*this);
        succeeded = true;
    }
    catch (const WorkStopped&)
    {}
    catch (const DbException& error)
    {
        if (error.GetReason() != DbException::Reason::Cancelled || !m_stop.stop_requested())
            failure = std::current_exception();
    }
    catch (const std::exception&)
    {
        failure = std::current_exception();
    }

    WaitWhilePaused();
    const auto finish = [this, succeeded, failure] {
        m_thread.join();
        emit Finished(succeeded, failure);
    };
    QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
}

void WorkerThread::WaitWhilePaused()
{
    if (!m_paused)
        return;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, StopToken(), [this] { return !m_paused; });
}

} // namespace velmora
