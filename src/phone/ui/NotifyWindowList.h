#pragma once

#include "phone/CtiCall.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace velmora::phone {

class CallCenter;
class CallNotifyWindow;

/// Opens a window for each incoming call and closes those that have lost their point. They all go with the list.
class NotifyWindowList : public QObject
{
    Q_OBJECT

public:
    explicit NotifyWindowList(CallCenter& callCenter);
    ~NotifyWindowList() override;

private:
    void Open(const CallPtr& call);
    /// The caller has reached somebody else.
    void CloseNotifyOnConnect(const QString& guid, const QString& dialNumber);
    void DismissFirst(const std::function<bool(const CCtiCall&)>& matches);

    CallCenter& m_callCenter;
    std::vector<QPointer<CallNotifyWindow>> m_windows;
};

} // namespace velmora::phone
