#pragma once

#include "platform/hotkeys/HotKey.h"

#include <QObject>

#include <memory>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

namespace velmora {

/// Key combinations that work whichever program has the keyboard, grabbed through a connection of our own to the X
/// server. They are released with the object.
class GlobalHotKeys : public QObject
{
    Q_OBJECT

public:
    explicit GlobalHotKeys(QObject* parent = nullptr);
    ~GlobalHotKeys() override;

    /// False without an X server, and under Wayland, whose X server sees only a part of the keyboard's events.
    bool IsAvailable() const { return m_connection != nullptr; }
    /// False when the keyboard has no such key or the combination is taken, by another program or by another id.
    bool Register(int id, HotKey hotKey);
    void UnregisterAll();

signals:
    /// Comes straight from the event loop, so a receiver may open a modal dialog.
    void Activated(int id);

private:
    struct Grab
    {
        int id;
        quint8 keycode;
        quint16 modifiers;
    };

    quint8 KeycodeOf(int key) const;
    bool Take(const Grab& grab);
    void Release(const Grab& grab);
    void ReadEvents();

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    quint32 m_root = 0;
    std::vector<Grab> m_grabs;
};

} // namespace velmora
