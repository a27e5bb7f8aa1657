#include "phone/ui/ClientHotKeys.h"

#include "phone/ClientSettings.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/HotKeyDialog.h"

namespace velmora::phone {
namespace {

struct Binding
{
    QString ClientOptions::*setting;
    void (ClientHotKeys::*signal)();
    const char* purpose;
};

/// A key's id is its position here.
constexpr Binding Bindings[] = {
    {&ClientOptions::dialHotKey, &ClientHotKeys::Dial, "набора номера"},
    {&ClientOptions::answerHotKey, &ClientHotKeys::Answer, "овета на звонок"},
    {&ClientOptions::disconnectHotKey, &ClientHotKeys::Drop, "разъединения"},
    {&ClientOptions::showWindowHotKey, &ClientHotKeys::ShowWindow, "открытия главного окна"},
};

constexpr const char* ToldKey = "NoHotKeysTold";

} // namespace

ClientHotKeys::ClientHotKeys(ClientSettings& settings, QWidget& owner)
    : m_settings(settings)
    , m_owner(owner)
{
    connect(&m_keys, &GlobalHotKeys::Activated, this, [this](int id) { emit(this->*Bindings[id].signal)(); });
}

void ClientHotKeys::RegisterHotKeys()
{
    if (!m_keys.IsAvailable())
    {
        if (m_settings.GetMiscParam(ToldKey).isEmpty())
            ShowMessageBox(&m_owner, "\"Горячие\" клавиши недоступны: они работают только в графическом сеансе X11.");
        m_settings.SetMiscParam(ToldKey, "1");
        return;
    }

    m_keys.UnregisterAll();
    for (int id = 0; const Binding& binding : Bindings)
    {
        const std::optional<HotKey> hotKey = HotKey::Parse(m_settings.Options().*binding.setting);
        if (!hotKey || !m_keys.Register(id, *hotKey))
        {
            ShowMessageBox(
                &m_owner,
                QString("Не удалось установить сочетание \"горячих\" клавиш для функции %1.").arg(binding.purpose));
        }
        ++id;
    }
}

void ClientHotKeys::Edit()
{
    HotKeyDialog dialog(&m_owner, m_settings.Options());
    if (!RunModal(dialog))
        return;
    // Whoever has just chosen keys should learn that they will not work.
    m_settings.SetMiscParam(ToldKey, {});
    RegisterHotKeys();
}

} // namespace velmora::phone
