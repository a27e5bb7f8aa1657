#include "platform/hotkeys/HotKey.h"

#include "common/Text.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <algorithm>
#include <vector>

namespace velmora {
namespace {

std::vector<NamedKey> MakeNamedKeys()
{
    std::vector<NamedKey> keys{
        {"VK_BACK", 0x08, XK_BackSpace},
        {"VK_TAB", 0x09, XK_Tab},
        {"VK_CLEAR", 0x0C, XK_KP_Begin},
        {"VK_RETURN", 0x0D, XK_Return},
        {"VK_SHIFT", 0x10, XK_Shift_L},
        {"VK_CONTROL", 0x11, XK_Control_L},
        {"VK_MENU", 0x12, XK_Alt_L},
        {"VK_PAUSE", 0x13, XK_Pause},
        {"VK_CAPITAL", 0x14, XK_Caps_Lock},
        {"VK_ESCAPE", 0x1B, XK_Escape},
        {"VK_SPACE", 0x20, XK_space},
        {"VK_PRIOR", 0x21, XK_Prior},
        {"VK_NEXT", 0x22, XK_Next},
        {"VK_END", 0x23, XK_End},
        {"VK_HOME", 0x24, XK_Home},
        {"VK_LEFT", 0x25, XK_Left},
        {"VK_UP", 0x26, XK_Up},
        {"VK_RIGHT", 0x27, XK_Right},
        {"VK_DOWN", 0x28, XK_Down},
        {"VK_SELECT", 0x29, XK_Select},
        {"VK_PRINT", 0x2A, XK_Print},
        {"VK_EXECUTE", 0x2B, XK_Execute},
        {"VK_SNAPSHOT", 0x2C, XK_Print},
        {"VK_INSERT", 0x2D, XK_Insert},
        {"VK_DELETE", 0x2E, XK_Delete},
        {"VK_HELP", 0x2F, XK_Help},
        {"VK_LWIN", 0x5B, XK_Super_L},
        {"VK_RWIN", 0x5C, XK_Super_R},
        {"VK_APPS", 0x5D, XK_Menu},
        {"VK_SLEEP", 0x5F, XF86XK_Sleep},
        {"VK_MULTIPLY", 0x6A, XK_KP_Multiply},
        {"VK_ADD", 0x6B, XK_KP_Add},
        {"VK_SEPARATOR", 0x6C, XK_KP_Separator},
        {"VK_SUBTRACT", 0x6D, XK_KP_Subtract},
        {"VK_DECIMAL", 0x6E, XK_KP_Decimal},
        {"VK_DIVIDE", 0x6F, XK_KP_Divide},
        {"VK_NUMLOCK", 0x90, XK_Num_Lock},
        {"VK_SCROLL", 0x91, XK_Scroll_Lock},
        {"VK_BROWSER_BACK", 0xA6, XF86XK_Back},
        {"VK_BROWSER_FORWARD", 0xA7, XF86XK_Forward},
        {"VK_BROWSER_REFRESH", 0xA8, XF86XK_Reload},
        {"VK_BROWSER_STOP", 0xA9, XF86XK_Stop},
        {"VK_BROWSER_SEARCH", 0xAA, XF86XK_Search},
        {"VK_BROWSER_FAVORITES", 0xAB, XF86XK_Favorites},
        {"VK_BROWSER_HOME", 0xAC, XF86XK_HomePage},
        {"VK_VOLUME_MUTE", 0xAD, XF86XK_AudioMute},
        {"VK_VOLUME_DOWN", 0xAE, XF86XK_AudioLowerVolume},
        {"VK_VOLUME_UP", 0xAF, XF86XK_AudioRaiseVolume},
        {"VK_MEDIA_NEXT_TRACK", 0xB0, XF86XK_AudioNext},
        {"VK_MEDIA_PREV_TRACK", 0xB1, XF86XK_AudioPrev},
        {"VK_MEDIA_STOP", 0xB2, XF86XK_AudioStop},
        {"VK_MEDIA_PLAY_PAUSE", 0xB3, XF86XK_AudioPlay},
        {"VK_LAUNCH_MAIL", 0xB4, XF86XK_Mail},
        {"VK_LAUNCH_MEDIA_SELECT", 0xB5, XF86XK_AudioMedia},
        {"VK_LAUNCH_APP1", 0xB6, XF86XK_MyComputer},
        {"VK_LAUNCH_APP2", 0xB7, XF86XK_Calculator},
    };
    for (int digit = 0; digit <= 9; ++digit)
        keys.push_back({QString("VK_NUMPAD%1").arg(digit), 0x60 + digit, quint32(XK_KP_0 + digit)});
    for (int index = 0; index < 24; ++index)
        keys.push_back({QString("VK_F%1").arg(index + 1), 0x70 + index, quint32(XK_F1 + index)});
    return keys;
}

} // namespace

std::optional<HotKey> HotKey::Parse(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    return HotKey{ParseInt(text.first(colon)), ParseInt(text.sliced(colon + 1))};
}

QString HotKey::ToText() const
{
    return QString("%1:%2").arg(modifiers).arg(key);
}

std::span<const NamedKey> NamedKeys()
{
    static const std::vector<NamedKey> keys = MakeNamedKeys();
    return keys;
}

std::optional<quint32> KeysymOf(int key)
{
    if (key >= '0' && key <= '9')
        return XK_0 + (key - '0');
    if (key >= 'A' && key <= 'Z')
        return XK_a + (key - 'A');

    const auto keys = NamedKeys();
    const auto named = std::ranges::find(keys, key, &NamedKey::code);
    return named == keys.end() ? std::nullopt : std::optional(named->keysym);
}

} // namespace velmora
