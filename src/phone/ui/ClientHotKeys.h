#pragma once

#include "platform/hotkeys/GlobalHotKeys.h"

class QWidget;

namespace velmora::phone {

class ClientSettings;

/// The operator's four global hot keys, as the options have them.
class ClientHotKeys : public QObject
{
    Q_OBJECT

public:
    /// Messages and the dialog appear over `owner`.
    ClientHotKeys(ClientSettings& settings, QWidget& owner);

    /// Tells of each key that it can't have. That this desktop has no global keys at all is told once, not at every
    /// start.
    void RegisterHotKeys();
    /// The dialog "Горячие клавиши".
    void Edit();

signals:
    void Dial();
    void Answer();
    void Drop();
    void ShowWindow();

private:
    ClientSettings& m_settings;
    QWidget& m_owner;
    GlobalHotKeys m_keys;
};

} // namespace velmora::phone
