#pragma once

#include "cti/PrefixTable.h"

#include <QMenu>

namespace velmora::phone {

class ClientSettings;

/// The menu "Сервер", which administers the telephony server of this computer.
class ServerMenu : public QMenu
{
    Q_OBJECT

public:
    ServerMenu(ClientSettings& settings, QWidget* frame);

    /// Whether the server lies beside the client.
    static bool IsServerInstalled(const ClientSettings& settings);

private:
    void EditPrefixes(cti::PrefixTable table);
    void ControlService();
    void EditSettings();
    void RemindToRestart();
    QString LogFolder() const;

    ClientSettings& m_settings;
};

} // namespace velmora::phone
