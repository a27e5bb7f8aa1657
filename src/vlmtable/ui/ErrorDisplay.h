#pragma once

#include "common/Clock.h"

#include <QMessageBox>

#include <functional>

namespace velmora::grid {

/// Shows a grid's failures, but not the same text twice within ten seconds.
class ErrorDisplay
{
public:
    explicit ErrorDisplay(QWidget& owner)
        : m_owner(owner)
    {}

    /// Runs an operation of the grid and shows what it throws; false when it threw.
    bool Attempt(const char* operation, const std::function<void()>& work,
                 QMessageBox::Icon icon = QMessageBox::Warning);
    void Show(const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);
    /// The next failure is shown whatever it says: for one that costs the user what they typed.
    void Forget() { m_lastMessage.clear(); }

private:
    QWidget& m_owner;
    QString m_lastMessage;
    Clock::Tick m_lastMessageTime;
};

} // namespace velmora::grid
