#include "tools/base/ui/ChangePasswordDialog.h"

#include "common/ui/Messages.h"
#include "tools/base/VLMConnectionManager.h"
#include "ui_ChangePasswordDialog.h"

namespace velmora {

ChangePasswordDialog::ChangePasswordDialog(QWidget* owner, VLMConnectionManager& manager)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ChangePasswordDialog>())
    , m_manager(manager)
{
    m_ui->setupUi(this);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &ChangePasswordDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &ChangePasswordDialog::reject);
}

ChangePasswordDialog::~ChangePasswordDialog() = default;

void ChangePasswordDialog::accept()
{
    if (m_ui->oldPassword->text() != m_manager.Password())
    {
        ShowMessage(this, "Неправильно введен старый пароль.", QMessageBox::Critical, ProductName);
        m_ui->oldPassword->clear();
        m_ui->oldPassword->setFocus();
        return;
    }
    if (m_ui->newPassword->text() != m_ui->repeatedPassword->text())
    {
        ShowMessage(this, "Повторный ввод пароля не соответствует первому. Введите пароль еще раз.",
                    QMessageBox::Critical, ProductName);
        m_ui->newPassword->clear();
        m_ui->repeatedPassword->clear();
        m_ui->newPassword->setFocus();
        return;
    }

    TryCommand(
        this,
        [this] {
            if (!m_manager.ChangePassword(m_ui->newPassword->text()))
                ShowMessage(this, PasswordNotSavedText, QMessageBox::Warning, ProductName);
            QDialog::accept();
        },
        ProductName);
}

} // namespace velmora
