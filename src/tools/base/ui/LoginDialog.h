#pragma once

#include <QDialog>

#include <memory>

namespace velmora {

class VLMConnectionManager;

namespace Ui {
class LoginDialog;
}

/// Asks for the login and the password, and stays open until they are accepted.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    LoginDialog(QWidget* owner, VLMConnectionManager& manager);
    ~LoginDialog() override;

    void accept() override;

private:
    void ShowOptions(bool shown);
    void SelectDb();

    std::unique_ptr<Ui::LoginDialog> m_ui;
    VLMConnectionManager& m_manager;
};

} // namespace velmora
