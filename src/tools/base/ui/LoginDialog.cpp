#include "tools/base/ui/LoginDialog.h"

#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "tools/base/VLMConnectionManager.h"
#include "tools/base/ui/SelectDbDialog.h"
#include "ui_LoginDialog.h"

namespace velmora {

LoginDialog::LoginDialog(QWidget* owner, VLMConnectionManager& manager)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::LoginDialog>())
    , m_manager(manager)
{
    m_ui->setupUi(this);
    m_ui->icon->setPixmap(Icon("velmora").pixmap(48));
    m_ui->login->setText(manager.Login());
    m_ui->database->setText(manager.DbName());
    (manager.Login().isEmpty() ? m_ui->login : m_ui->password)->setFocus();
    ShowOptions(false);

    connect(m_ui->ok, &QPushButton::clicked, this, &LoginDialog::accept);
    connect(m_ui->cancel, &QPushButton::clicked, this, &LoginDialog::reject);
    connect(m_ui->toggleOptions, &QPushButton::clicked, this, [this] { ShowOptions(m_ui->options->isHidden()); });
    connect(m_ui->selectDb, &QToolButton::clicked, this, &LoginDialog::SelectDb);
}

LoginDialog::~LoginDialog() = default;

void LoginDialog::accept()
{
    const bool remember = m_ui->remember->isChecked();
    const bool loggedOn = [&] {
        const WaitCursor wait;
        return m_manager.TryLogon(m_ui->login->text(), m_ui->password->text(), remember);
    }();

    if (!loggedOn)
    {
        ShowMessage(this, m_manager.ErrorMessage(), QMessageBox::Critical, ProductName);
        m_ui->password->selectAll();
        m_ui->password->setFocus();
        return;
    }
    if (remember && !m_manager.Autologon())
        ShowMessage(this, PasswordNotSavedText, QMessageBox::Warning, ProductName);
    QDialog::accept();
}

void LoginDialog::ShowOptions(bool shown)
{
    m_ui->options->setVisible(shown);
    m_ui->toggleOptions->setText(shown ? "Параметры <<" : "Параметры >>");
}

void LoginDialog::SelectDb()
{
    SelectDbDialog(this, m_manager).exec();
    m_ui->database->setText(m_manager.DbName());
}

} // namespace velmora
