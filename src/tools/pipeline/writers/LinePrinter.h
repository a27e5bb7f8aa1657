#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace velmora {

class IVLMLog;

/// Sends texts to a printer's device, in their order, from a thread of its own.
///
/// Texts wait while the printer is stalled or busy. One that can't be sent is dropped, and the first of an outage is
/// reported. The destructor sends what the printer takes at once, and does not wait for the rest.
class LinePrinter
{
public:
    LinePrinter(QString port, IVLMLog& log);

    void QueuePrintText(const QString& text);

private:
    void Execute(const std::stop_token& stop);
    /// Waits for one; nothing once the queue is empty after a stop.
    std::optional<QByteArray> NextText(const std::stop_token& stop);
    bool Print(QByteArrayView text, const std::stop_token& stop);
    bool AwaitPrinter(const std::stop_token& stop);

    const QString m_port;
    IVLMLog& m_log;
    std::mutex m_mutex;
    std::condition_variable_any m_wakeUp;
    std::deque<QByteArray> m_queue;
    std::jthread m_worker;
};

} // namespace velmora
