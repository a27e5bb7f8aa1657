#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QCheckBox;

namespace velmora::phone {

namespace Ui {
class ClientOptionsDialog;
}
struct ClientOptions;
class ClientSettings;

/// The dialog "Параметры". OK changes the settings in memory; they are written when the program ends.
class ClientOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    ClientOptionsDialog(QWidget* owner, ClientSettings& settings);
    ~ClientOptionsDialog() override;

    void accept() override;

private:
    std::vector<std::pair<QCheckBox*, bool ClientOptions::*>> Switches() const;
    void EnableNotifyControls();

    std::unique_ptr<Ui::ClientOptionsDialog> m_ui;
    ClientSettings& m_settings;
};

} // namespace velmora::phone
