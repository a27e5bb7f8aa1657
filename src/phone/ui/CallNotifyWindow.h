#pragma once

#include "phone/CtiCall.h"

#include <QDialog>
#include <QTimer>

#include <memory>

namespace velmora::phone {

namespace Ui {
class CallNotifyWindow;
}
class CallCenter;

/// Announces an incoming call in the corner of the screen, above all other windows and without taking the keyboard.
/// It follows its call, closes as the options say, and deletes itself once closed.
class CallNotifyWindow : public QDialog
{
    Q_OBJECT

public:
    CallNotifyWindow(CallCenter& callCenter, CallPtr call);
    ~CallNotifyWindow() override;

    const CCtiCall& Call() const { return *m_call; }
    /// Closes, unless the operator has begun to work with the window.
    void Dismiss();
    /// Runs once a second.
    void Tick();

private:
    bool IsDueToClose() const;
    QString Title() const;
    void Render();
    void OnLink(const QString& link);

    std::unique_ptr<Ui::CallNotifyWindow> m_ui;
    CallCenter& m_callCenter;
    CallPtr m_call;
    QTimer m_timer;
    /// A button does what it says, even when the call has ended since the last tick.
    bool m_showsEnded = false;
    bool m_touched = false;
    bool m_followingLink = false;
};

} // namespace velmora::phone
