#pragma once

#include <QSocketNotifier>

namespace velmora {

/// While it lives, SIGTERM and SIGINT end the application's event loop instead of the process. A signal that comes
/// before the loop runs waits for it. One at a time, on the main thread.
class StopSignals
{
public:
    StopSignals();
    ~StopSignals();
    Q_DISABLE_COPY_MOVE(StopSignals)

private:
    QSocketNotifier m_notifier{QSocketNotifier::Read};
};

} // namespace velmora
