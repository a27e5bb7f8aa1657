#include "platform/hotkeys/GlobalHotKeys.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace velmora {
namespace {

/// What xcb hands out is the receiver's to free.
template <typename T>
auto Owned(T* pointer)
{
    return std::unique_ptr<T, void (*)(void*)>(pointer, &std::free);
}

constexpr quint16 AltMask = XCB_MOD_MASK_1;
constexpr quint16 NumLockMask = XCB_MOD_MASK_2;
constexpr quint16 HeldMask = AltMask | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
/// A grab matches the modifiers exactly, so each combination is taken with every state of Caps Lock and Num Lock.
constexpr std::array<quint16, 4> LockStates{0, XCB_MOD_MASK_LOCK, NumLockMask, XCB_MOD_MASK_LOCK | NumLockMask};

quint16 ModifierMask(int modifiers)
{
    quint16 mask = 0;
    if (modifiers & HotKey::Alt)
        mask |= AltMask;
    if (modifiers & HotKey::Ctrl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & HotKey::Shift)
        mask |= XCB_MOD_MASK_SHIFT;
    return mask;
}

} // namespace

GlobalHotKeys::GlobalHotKeys(QObject* parent)
    : QObject(parent)
    , m_connection(nullptr, &xcb_disconnect)
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;

    int screenNumber = 0;
    m_connection.reset(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(m_connection.get()))
    {
        m_connection.reset();
        return;
    }

    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get()));
    while (screenNumber-- > 0)
        xcb_screen_next(&screen);
    m_root = screen.data->root;

    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(m_connection.get()), QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &GlobalHotKeys::ReadEvents);
}

GlobalHotKeys::~GlobalHotKeys() = default;

bool GlobalHotKeys::Register(int id, HotKey hotKey)
{
    if (!IsAvailable() || hotKey.modifiers < 0)
        return false;

    const Grab grab{id, KeycodeOf(hotKey.key), ModifierMask(hotKey.modifiers)};
    const auto sameKeys = [&](const Grab& other) {
        return other.keycode == grab.keycode && other.modifiers == grab.modifiers;
    };
    if (grab.keycode == XCB_NO_SYMBOL || std::ranges::any_of(m_grabs, sameKeys))
        return false;

    const bool taken = Take(grab);
    if (taken)
        m_grabs.push_back(grab);
    else
        Release(grab);
    // Waiting for the server's answers may have read key presses too, which the notifier will not announce.
    ReadEvents();
    return taken;
}

void GlobalHotKeys::UnregisterAll()
{
    for (const Grab& grab : std::exchange(m_grabs, {}))
        Release(grab);
}

quint8 GlobalHotKeys::KeycodeOf(int key) const
{
    const std::optional<quint32> keysym = KeysymOf(key);
    if (!keysym)
        return XCB_NO_SYMBOL;

    const std::unique_ptr<xcb_key_symbols_t, void (*)(xcb_key_symbols_t*)> symbols(
        xcb_key_symbols_alloc(m_connection.get()), &xcb_key_symbols_free);
    const auto keycodes = Owned(xcb_key_symbols_get_keycode(symbols.get(), *keysym));
    return keycodes ? *keycodes : XCB_NO_SYMBOL;
}

bool GlobalHotKeys::Take(const Grab& grab)
{
    return std::ranges::all_of(LockStates, [&](quint16 locks) {
        const xcb_void_cookie_t request =
            xcb_grab_key_checked(m_connection.get(), false, m_root, grab.modifiers | locks, grab.keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        return !Owned(xcb_request_check(m_connection.get(), request));
    });
}

void GlobalHotKeys::Release(const Grab& grab)
{
    for (const quint16 locks : LockStates)
    {
        const xcb_void_cookie_t request =
            xcb_ungrab_key_checked(m_connection.get(), grab.keycode, m_root, grab.modifiers | locks);
        Owned(xcb_request_check(m_connection.get(), request));
    }
}

void GlobalHotKeys::ReadEvents()
{
    while (const auto event = Owned(xcb_poll_for_event(m_connection.get())))
    {
        if (event->response_type != XCB_KEY_PRESS)
            continue;

        const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(*event);
        for (const Grab& grab : m_grabs)
        {
            if (grab.keycode == press.detail && grab.modifiers == (press.state & HeldMask))
                QMetaObject::invokeMethod(
                    this, [this, id = grab.id] { emit Activated(id); }, Qt::QueuedConnection);
        }
    }
    if (xcb_connection_has_error(m_connection.get()))
        m_notifier->setEnabled(false);
}

} // namespace velmora
