#pragma once

#include "common/work/WorkerThread.h"
#include "common/work/ui/ProgressSink.h"
#include "platform/report/ui/ReportViewer.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmora::desk {

/// The strip under a report while it prints or exports beside the window: what it does, the pages done, and a stop.
/// Hidden while nothing runs. Going away stops the job without asking.
class ReportJobPanel final : public QWidget, public report::IReportJobRunner
{
    Q_OBJECT

public:
    explicit ReportJobPanel(QWidget* parent = nullptr);

    /// Throws while another job runs.
    void RunReportJob(const QString& title, const QString& stopQuestion, report::ReportJob job,
                      std::function<void(std::exception_ptr failure)> finished) override;

private:
    void OnFinished(const std::exception_ptr& failure);

    QLabel* m_title;
    QProgressBar* m_bar;
    QPushButton* m_stop;
    QString m_stopQuestion;
    std::function<void(std::exception_ptr)> m_finished;
    ProgressSink m_progress;
    WorkerThread m_worker{m_progress};
};

} // namespace velmora::desk
