#pragma once

#include "phone/CtiCall.h"

#include <QWidget>

namespace velmora::phone {

class ClientSettings;

/// The telephone's display: the clock, the own extension, and the current call or that the server is away.
class CStatusPanel : public QWidget
{
    Q_OBJECT

public:
    enum class Look
    {
        Idle,
        Offline,
        Call,
    };

    struct Display
    {
        Look look = Look::Idle;
        QString ownExt, date, time;
        /// Empty but in `Look::Call`.
        QString state, number, location, contact, talkTime;

        bool operator==(const Display&) const = default;
    };

    CStatusPanel(const ClientSettings& settings, QWidget* parent);

    /// Paints anew when anything has changed. The call may be null.
    void Update(const CallPtr& call, bool linkUp);
    const Display& Shown() const { return m_display; }

private:
    void paintEvent(QPaintEvent* event) override;

    const ClientSettings& m_settings;
    Display m_display;
};

} // namespace velmora::phone
