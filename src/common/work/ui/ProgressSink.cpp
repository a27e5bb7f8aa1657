#include "common/work/ui/ProgressSink.h"

#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

constexpr int BarSteps = 1000;
constexpr std::chrono::milliseconds ShowInterval(50);

QString Shortened(const QString& text, int maxLength)
{
    return text.size() > maxLength ? text.left(maxLength / 2) + "..." + text.right(maxLength / 2) : text;
}

} // namespace

ProgressSink::ProgressSink()
{
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(ShowInterval);
    connect(&m_showTimer, &QTimer::timeout, this, &ProgressSink::Show);
}

void ProgressSink::SetProgressBar(QProgressBar* bar)
{
    m_bar = bar;
    m_bar->setRange(0, BarSteps);
    m_bar->setValue(0);
}

void ProgressSink::SetFileNameLabel(QLabel* label, int maxLength)
{
    m_label = label;
    m_label->setTextFormat(Qt::PlainText);
    m_maxLength = maxLength;
}

void ProgressSink::SetBarText(const QString& format)
{
    m_barText = format;
    m_bar->setTextVisible(true);
}

void ProgressSink::SetFileName(const QString& fileName)
{
    const std::lock_guard lock(m_mutex);
    m_fileName = fileName;
    ScheduleShow();
}

void ProgressSink::SetRange(qint64 low, qint64 high)
{
    const std::lock_guard lock(m_mutex);
    m_current = m_low = low;
    m_high = high;
    ScheduleShow();
}

void ProgressSink::SetCurrent(qint64 value)
{
    const std::lock_guard lock(m_mutex);
    m_current = value;
    ScheduleShow();
}

void ProgressSink::ShowEnd(bool succeeded)
{
    SetRange(0, 1);
    SetCurrent(succeeded ? 1 : 0);
    Show();
}

void ProgressSink::ScheduleShow()
{
    if (!std::exchange(m_showScheduled, true))
        QMetaObject::invokeMethod(&m_showTimer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}

void ProgressSink::Show()
{
    std::unique_lock lock(m_mutex);
    m_showScheduled = false;
    const qint64 steps = m_high > m_low ? (m_current - m_low) * BarSteps / (m_high - m_low) : 0;
    const QString fileName = m_fileName;
    const qint64 position = m_current - m_low;
    const qint64 end = m_high - m_low;
    lock.unlock();

    m_bar->setValue(static_cast<int>(std::clamp<qint64>(steps, 0, BarSteps)));
    if (!m_barText.isEmpty())
        m_bar->setFormat(end > 0 ? m_barText.arg(position).arg(end) : QString());
    if (m_label)
        m_label->setText(Shortened(fileName, m_maxLength));
}

} // namespace velmora
