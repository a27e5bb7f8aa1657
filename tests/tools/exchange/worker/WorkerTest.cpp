#include "common/Exception.h"
#include "common/Files.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "tools/exchange/worker/WorkerThread.h"
#include "tools/exchange/worker/ui/FileMaskComboBox.h"
#include "tools/exchange/worker/ui/ProgressSink.h"
#include "tools/exchange/worker/ui/VLMScreenLog.h"
#include "tools/pipeline/core/VLMCall.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

using testing::ElementsAre;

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

class ScreenLog : public testing::Test
{
protected:
    QString Text() const { return m_window.findChild<QPlainTextEdit*>("log")->toPlainText(); }
    QWidget* LogWindow() const { return m_window.findChild<QDialog*>(); }
    /// The look of the first character of `piece`.
    QTextCharFormat FormatOf(const QString& piece) const
    {
        QTextCursor cursor(m_window.findChild<QPlainTextEdit*>("log")->document());
        cursor.setPosition(int(Text().indexOf(piece)) + 1);
        return cursor.charFormat();
    }

    FakeClock m_clock{At("2024-05-15 09:30:00")};
    QWidget m_window;
    VLMScreenLog m_log{&m_window};
};

TEST_F(ScreenLog, WritesEachEntryWithItsTimeSourceAndLineAndComesBackAfterEscape)
{
    m_log.ReportMessage(LogMessageType::Warning, "Парсер", "Неизвестный формат даты");
    ASSERT_TRUE(WaitUntil([&] { return LogWindow()->isVisible(); }));
    EXPECT_EQ(Text(), "[15.05.2024 09:30:00]\nПредупреждение: Неизвестный формат даты\nИсточник: Парсер\n\n");

    QTest::keyClick(LogWindow(), Qt::Key_Escape);
    EXPECT_FALSE(LogWindow()->isVisible());
    m_log.WriteString("Подробности");
    m_log.ReportMessage(LogMessageType::Error, "DBDataWriter", "Звонок не сохранен", "15/05/24 09:29 101");
    ASSERT_TRUE(WaitUntil([&] { return LogWindow()->isVisible(); }));
    EXPECT_EQ(Text(), "[15.05.2024 09:30:00]\nПредупреждение: Неизвестный формат даты\nИсточник: Парсер\n\n"
                      "Подробности\n"
                      "[15.05.2024 09:30:00]\nОшибка: Звонок не сохранен\nИсточник: DBDataWriter\n"
                      "Параметры: 15/05/24 09:29 101\n\n");
}

TEST_F(ScreenLog, ReportsTheErrorsOfDataRecordsAndPassesEveryRecordOn)
{
    struct Next : CVLMCallProcessor
    {
        QStringList lines;
        void ProcessCall(VLMCall& call) override { lines << call.rawString; }
    } next;
    next.SetParent(m_log);

    VLMCall comment;
    comment.type = RecordType::Comment;
    comment.rawString = "---- Заголовок ----";
    comment.AddError({.source = "Парсер", .message = "Не запись"});
    VLMCall data;
    data.type = RecordType::Data;
    data.rawString = "15/05/24 09:29 101 0 88121234567";
    data.AddError({.source = "Тарификация", .message = "Не найден тариф"});
    m_log.ProcessCall(comment);
    m_log.ProcessCall(data);

    EXPECT_THAT(next.lines, ElementsAre("---- Заголовок ----", "15/05/24 09:29 101 0 88121234567"));
    ASSERT_TRUE(WaitUntil([&] { return LogWindow()->isVisible(); }));
    EXPECT_EQ(Text(), "[15.05.2024 09:30:00]\nОшибка: Не найден тариф\nИсточник: Тарификация\n"
                      "Параметры: 15/05/24 09:29 101 0 88121234567\n\n");
    EXPECT_EQ(FormatOf("[15.05").foreground().color(), QColor(128, 0, 0));
    EXPECT_EQ(FormatOf("[15.05").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf("Параметры").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf("15/05/24").foreground().color(), QColor(128, 128, 128));
    EXPECT_EQ(FormatOf("15/05/24").fontWeight(), QFont::Normal);
}

TEST(FileMaskComboBox, OffersTheMatchingFilesByTheirTitles)
{
    const QTemporaryDir temporary;
    const QString folder = temporary.path() + "/operator/";
    CreateDirPath(folder);
    for (const char* name : {"Счет по разделам.ini", "Билайн.ini", "readme.txt"})
        WriteFile(folder + name, "");

    FileMaskComboBox templates;
    templates.Fill(folder, "*.ini");
    QStringList titles;
    for (int item = 0; item < templates.count(); ++item)
        titles << templates.itemText(item);
    EXPECT_THAT(titles, ElementsAre("Билайн", "Счет по разделам"));
    EXPECT_EQ(templates.currentIndex(), 0);

    templates.Fill(folder, "*.cfg");
    EXPECT_EQ(templates.count(), 0);
}

} // namespace
} // namespace velmora::test
