#pragma once

#include <QDialog>

#include <memory>

namespace velmora {

class VLMConnectionManager;

namespace Ui {
class ChangePasswordDialog;
}

/// Changes the password of the logged-on user.
class ChangePasswordDialog : public QDialog
{
    Q_OBJECT

public:
    ChangePasswordDialog(QWidget* owner, VLMConnectionManager& manager);
    ~ChangePasswordDialog() override;

    void accept() override;

private:
    std::unique_ptr<Ui::ChangePasswordDialog> m_ui;
    VLMConnectionManager& m_manager;
};

} // namespace velmora
