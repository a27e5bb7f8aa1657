#include "common/Exception.h"
#include "common/work/WorkerThread.h"
#include "common/work/ui/ProgressSink.h"
#include "support/Support.h"

#include <QLabel>
#include <QProgressBar>

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

class NoProgress : public IVLMProgress
{
public:
    void SetFileName(const QString&) override {}
    void SetRange(qint64, qint64) override {}
    void SetCurrent(qint64) override {}
};

/// A job of `steps` check points that counts how far it has come.
class CountingJob
{
public:
    explicit CountingJob(int steps)
        : m_steps(steps)
    {}

    WorkerJob Job()
    {
        return [this](IWorkerContext& worker) {
            for (int step = 0; step < m_steps; ++step)
            {
                worker.CheckPoint();
                done = step + 1;
                std::this_thread::sleep_for(2ms);
            }
        };
    }

    std::atomic<int> done = 0;

private:
    int m_steps;
};

class WorkerThreadTest : public testing::Test
{
protected:
    WorkerThreadTest()
    {
        QObject::connect(&m_worker, &WorkerThread::Finished, [this](bool succeeded, std::exception_ptr failure) {
            m_finished = true;
            m_succeeded = succeeded;
            m_failure = std::move(failure);
        });
    }

    /// Until the job has ended and said how.
    [[nodiscard]] bool WaitForEnd()
    {
        return WaitUntil([this] { return m_finished && !m_worker.IsRunning(); }) && std::exchange(m_finished, false);
    }

    NoProgress m_progress;
    WorkerThread m_worker{m_progress};
    bool m_finished = false;
    bool m_succeeded = false;
    std::exception_ptr m_failure;
};

TEST_F(WorkerThreadTest, RunsOneJobAtATimeAndStopsItAtItsNextCheckPoint)
{
    CountingJob job(100000);
    m_worker.Start(job.Job());
    EXPECT_EQ(ThrownText([&] { m_worker.Start(job.Job()); }),
              "Процесс еще выполняется. Дождитесь окончания и повторите попытку.");
    ASSERT_TRUE(WaitUntil([&] { return job.done > 3; }));
    m_worker.Stop();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(m_succeeded);
    EXPECT_FALSE(m_failure);
    EXPECT_LT(job.done, 100000);

    // The same worker runs the next job to its end.
    CountingJob next(5);
    m_worker.Start(next.Job());
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(m_succeeded);
    EXPECT_EQ(next.done, 5);
}

TEST_F(WorkerThreadTest, HoldsTheJobWhileTheUserIsAskedAndGoesOnWhenHeSaysNo)
{
    CountingJob job(200);
    m_worker.Start(job.Job());
    ASSERT_TRUE(WaitUntil([&] { return job.done > 0; }));
    m_worker.Pause();
    std::this_thread::sleep_for(100ms);
    const int held = job.done;
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(job.done, held);

    m_worker.Resume();
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(m_succeeded);
    EXPECT_EQ(job.done, 200);
}

TEST_F(WorkerThreadTest, HandsOverWhatTheJobThrew)
{
    m_worker.Start([](IWorkerContext&) { throw VLMCommonException("Ошибка открытия файла 'a.txt'"); });
    ASSERT_TRUE(WaitForEnd());
    EXPECT_FALSE(m_succeeded);
    ASSERT_TRUE(m_failure);
    EXPECT_EQ(ThrownText([&] { std::rethrow_exception(m_failure); }), "Ошибка открытия файла 'a.txt'");
}

TEST(ProgressSink, ShortensALongFileNameInItsMiddle)
{
    QProgressBar bar;
    QLabel label;
    ProgressSink progress;
    progress.SetProgressBar(&bar);
    progress.SetFileNameLabel(&label, 30);
    for (const auto& [name, shown] :
         {std::pair{QString("C:/logs/2024/05/20240515-a.txt"), QString("C:/logs/2024/05/20240515-a.txt")},
          {"/var/lib/velmora/logs/exchange/20240515.txt", "/var/lib/velmor...ge/20240515.txt"}})
    {
        progress.SetFileName(name);
        EXPECT_TRUE(WaitUntil([&, &shown = shown] { return label.text() == shown; })) << label.text().toStdString();
    }
}

TEST(ProgressSink, ReadsTheBarAsCountsWhenAskedTo)
{
    QProgressBar bar;
    ProgressSink progress;
    progress.SetProgressBar(&bar);
    progress.SetBarText("Страница %1 из %2");
    progress.SetRange(0, 8298);
    progress.SetCurrent(4149);
    EXPECT_TRUE(WaitUntil([&] { return bar.text() == "Страница 4149 из 8298"; })) << bar.text().toStdString();
    EXPECT_EQ(bar.value(), 500);
}

} // namespace
} // namespace velmora::test
