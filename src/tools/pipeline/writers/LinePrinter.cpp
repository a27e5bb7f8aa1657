#include "tools/pipeline/writers/LinePrinter.h"

#include "common/CodePage.h"
#include "common/DateTime.h"
#include "tools/pipeline/core/VLMLog.h"

#include <QFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace velmora {
namespace {

/// A parallel port can't be polled for being ready.
constexpr milliseconds RetryInterval = 100ms;

/// The port may be a pipe whose reader has gone.
void BlockSigpipeOnThisThread()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
}

} // namespace

LinePrinter::LinePrinter(QString port, IVLMLog& log)
    : m_port(std::move(port))
    , m_log(log)
    , m_worker([this](const std::stop_token& stop) { Execute(stop); })
{}

void LinePrinter::QueuePrintText(const QString& text)
{
    const std::scoped_lock lock(m_mutex);
    m_queue.push_back(ToAnsi(text));
    m_wakeUp.notify_one();
}

void LinePrinter::Execute(const std::stop_token& stop)
{
    BlockSigpipeOnThisThread();
    bool isOutage = false;
    while (const std::optional<QByteArray> text = NextText(stop))
    {
        const bool failed = !Print(*text, stop);
        if (failed && !isOutage)
            m_log.ReportMessage(LogMessageType::Error, "PrinterWriter", "Ошибка печати на принтер", m_port);
        isOutage = failed;
        if (failed && stop.stop_requested())
            return;
    }
}

std::optional<QByteArray> LinePrinter::NextText(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    if (!m_wakeUp.wait(lock, stop, [this] { return !m_queue.empty(); }))
        return std::nullopt;
    QByteArray text = std::move(m_queue.front());
    m_queue.pop_front();
    return text;
}

/// A printer's device admits one user at a time, so it is held for one text only: the other exchanges print on it too.
bool LinePrinter::Print(QByteArrayView text, const std::stop_token& stop)
{
    int port = -1;
    while ((port = ::open(QFile::encodeName(m_port), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) < 0)
    {
        if (errno != EBUSY || !AwaitPrinter(stop))
            return false;
    }
    const auto release = qScopeGuard([port] { ::close(port); });

    while (!text.isEmpty())
    {
        const ssize_t written = ::write(port, text.data(), text.size());
        if (written > 0)
            text = text.sliced(written);
        else if ((written < 0 && errno != EAGAIN && errno != EINTR) || !AwaitPrinter(stop))
            return false;
    }
    return true;
}

/// False when a stop has been asked for.
bool LinePrinter::AwaitPrinter(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    m_wakeUp.wait_for(lock, stop, RetryInterval, [] { return false; });
    return !stop.stop_requested();
}

} // namespace velmora
