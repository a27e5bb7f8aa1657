#pragma once

#include "common/VLMProgress.h"

#include <QObject>
#include <QTimer>

#include <mutex>

class QLabel;
class QProgressBar;

namespace velmora {

/// Takes progress from any thread, at any rate, and shows the latest a few times a second.
class ProgressSink final : public QObject, public IVLMProgress
{
public:
    ProgressSink();

    void SetProgressBar(QProgressBar* bar);
    /// A name of more than `maxLength` characters loses its middle.
    void SetFileNameLabel(QLabel* label, int maxLength);
    /// The bar then reads `format` with "%1" as the position and "%2" as the end of the range, both counted from its
    /// start, in place of a percentage; nothing while the range is empty.
    void SetBarText(const QString& format);

    void SetFileName(const QString& fileName) override;
    void SetRange(qint64 low, qint64 high) override;
    void SetCurrent(qint64 value) override;

    /// Fills or empties the bar at once.
    void ShowEnd(bool succeeded);

private:
    void ScheduleShow();
    void Show();

    QProgressBar* m_bar = nullptr;
    QLabel* m_label = nullptr;
    int m_maxLength = 0;
    QString m_barText;
    QTimer m_showTimer;

    std::mutex m_mutex;
    QString m_fileName;
    qint64 m_low = 0;
    qint64 m_high = 0;
    qint64 m_current = 0;
    bool m_showScheduled = false;
};

} // namespace velmora
