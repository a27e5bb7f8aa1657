#include "desk/report/ui/ReportJobPanel.h"

#include "common/work/ui/ConfirmStop.h"

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace velmora::desk {

namespace {

/// The longest title shown whole; a longer one, such as a deep path, loses its middle.
constexpr int TitleLength = 90;

} // namespace

ReportJobPanel::ReportJobPanel(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_bar(new QProgressBar(this))
    , m_stop(new QPushButton("Прервать", this))
{
    setObjectName("reportJob");
    m_bar->setObjectName("progress");
    m_stop->setObjectName("stop");
    m_progress.SetProgressBar(m_bar);
    m_progress.SetFileNameLabel(m_title, TitleLength);
    m_progress.SetBarText("Страница %1 из %2");

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->addWidget(m_title);
    layout->addWidget(m_bar, 1);
    layout->addWidget(m_stop);
    hide();

    connect(m_stop, &QPushButton::clicked, this, [this] { ConfirmStop(this, m_worker, m_stopQuestion); });
    connect(&m_worker, &WorkerThread::Finished, this,
            [this](bool /*succeeded*/, const std::exception_ptr& failure) { OnFinished(failure); });
}

void ReportJobPanel::RunReportJob(const QString& title, const QString& stopQuestion, report::ReportJob job,
                                  std::function<void(std::exception_ptr failure)> finished)
{
    m_worker.Start([job = std::move(job)](IWorkerContext& context) {
        job([&context](int done, int count) {
            if (done == 0)
                context.SetRange(0, count);
            // The page in hand, so that the bar reads from "1 of" on.
            context.SetCurrent(done + 1);
            context.CheckPoint();
        });
    });
    // `Finished` comes through the event loop, so after these.
    m_stopQuestion = stopQuestion;
    m_finished = std::move(finished);
    m_progress.SetFileName(title);
    m_progress.SetRange(0, 0);
    show();
}

void ReportJobPanel::OnFinished(const std::exception_ptr& failure)
{
    hide();
    if (m_finished)
        std::exchange(m_finished, nullptr)(failure);
}

} // namespace velmora::desk
