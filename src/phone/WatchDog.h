#pragma once

#include <QObject>
#include <QTimer>

namespace velmora::phone {

class CServerConnectionManager;

/// Looks at the link every three seconds, connects again while it is down, and tells each loss and return once.
class CWatchDog : public QObject
{
    Q_OBJECT

public:
    explicit CWatchDog(CServerConnectionManager& link);

    /// As last told. True at first, so a link that never came up is reported like a lost one.
    bool IsLinkUp() const { return m_linkUp; }
    /// One look.
    void Execute();

signals:
    void LinkLost();
    void LinkRestored();

private:
    CServerConnectionManager& m_link;
    QTimer m_timer;
    bool m_linkUp = true;
};

} // namespace velmora::phone
