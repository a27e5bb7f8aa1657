#pragma once

#include <QGuiApplication>

namespace velmora {

/// Shows the wait cursor while it lives. Put it inside the `try`, so that it is gone before a message appears.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(WaitCursor)
};

} // namespace velmora
