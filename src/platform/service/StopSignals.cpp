#include "platform/service/StopSignals.h"

#include "common/Exception.h"

#include <QCoreApplication>

#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace velmora {

namespace {

std::atomic<int> stopEvent = -1;

void OnStopSignal(int)
{
    const int interrupted = errno;
    eventfd_write(stopEvent, 1);
    errno = interrupted;
}

void HandleStopSignals(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

} // namespace

StopSignals::StopSignals()
{
    stopEvent = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (stopEvent < 0)
        throw VLMCommonException("Handler not installed", errno);

    m_notifier.setSocket(stopEvent.load());
    m_notifier.setEnabled(true);
    QObject::connect(&m_notifier, &QSocketNotifier::activated, [] {
        eventfd_t count = 0;
        eventfd_read(stopEvent, &count);
        QCoreApplication::exit(EXIT_SUCCESS);
    });
    HandleStopSignals(OnStopSignal);
}

StopSignals::~StopSignals()
{
    HandleStopSignals(SIG_DFL);
    m_notifier.setEnabled(false);
    close(stopEvent.exchange(-1));
}

} // namespace velmora
