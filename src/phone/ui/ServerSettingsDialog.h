#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QLineEdit;

namespace velmora::phone {

namespace Ui {
class ServerSettingsDialog;
}
class ClientSettings;
struct TelephoneCodes;

/// Edits the telephone codes and the profile of this computer's telephony server. After OK this client dials by the new
/// codes, and from its next start looks for the server at the new address.
class ServerSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    /// Throws DbException rather than show empty codes, which OK would store.
    ServerSettingsDialog(QWidget* owner, ClientSettings& settings);
    ~ServerSettingsDialog() override;

    void accept() override;

private:
    std::vector<std::pair<QLineEdit*, QString TelephoneCodes::*>> CodeFields() const;
    QString ProfilePath() const;
    void BrowseDatabase();
    void Save();

    std::unique_ptr<Ui::ServerSettingsDialog> m_ui;
    ClientSettings& m_settings;
};

} // namespace velmora::phone
