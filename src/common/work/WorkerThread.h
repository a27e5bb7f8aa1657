#pragma once

#include "common/work/WorkerContext.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace velmora {

/// Runs one job at a time, each on a new thread. Its methods and signals belong to the thread that made it.
class WorkerThread final : public QObject, private IWorkerContext
{
    Q_OBJECT

public:
    /// The job's progress goes to `progress`, on the job's thread.
    explicit WorkerThread(IVLMProgress& progress);
    /// Stops the job and waits for it.
    ~WorkerThread() override;

    /// Throws while another job runs.
    void Start(WorkerJob job);
    /// True until `Finished`.
    bool IsRunning() const { return m_thread.joinable(); }

    /// Holds the job at its next check point, until `Resume` or `Stop`.
    void Pause();
    void Resume();
    /// Returns at once; `Finished` follows. A job that is past its last check point still succeeds.
    void Stop();
    bool IsStopping() const { return IsRunning() && m_stop.stop_requested(); }

    void Answer(bool yes);

signals:
    /// The job waits for `Answer`.
    void Asked(const QString& question);
    /// `failure` is what the job threw, null when it succeeded or was stopped.
    void Finished(bool succeeded, std::exception_ptr failure);

private:
    void SetFileName(const QString& fileName) override { m_progress.SetFileName(fileName); }
    void SetRange(qint64 low, qint64 high) override { m_progress.SetRange(low, high); }
    void SetCurrent(qint64 value) override;
    void CheckPoint() override;
    std::stop_token StopToken() const override { return m_stop.get_token(); }
    bool Ask(const QString& question) override;
    void RunAllOrNothing(const std::function<void()>& attempt) override;

    void Run(const WorkerJob& job);
    void WaitWhilePaused();

    IVLMProgress& m_progress;
    std::thread m_thread;
    std::stop_source m_stop;
    bool m_inAttempt = false;

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::atomic<bool> m_paused = false;
    std::optional<bool> m_answer;
};

} // namespace velmora
