#include "phone/ui/ClientOptionsDialog.h"

#include "phone/ClientSettings.h"
#include "phone/ui/ClientWindows.h"
#include "ui_ClientOptionsDialog.h"

namespace velmora::phone {

ClientOptionsDialog::ClientOptionsDialog(QWidget* owner, ClientSettings& settings)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ClientOptionsDialog>())
    , m_settings(settings)
{
    m_ui->setupUi(this);
    m_ui->closeType->addItem("соединения", static_cast<int>(NotifyCloseType::AfterConnect));
    m_ui->closeType->addItem("завершения вызова", static_cast<int>(NotifyCloseType::AfterDisconnect));

    const ClientOptions& options = settings.Options();
    for (const auto& [box, option] : Switches())
        box->setChecked(options.*option);
    m_ui->ownExt->setText(options.ownExt);
    m_ui->ownExt->setEnabled(!settings.IsOwnExtAssigned());
    m_ui->workGroupNo->setText(options.workGroupNo);
    m_ui->alarmDelay->setValue(options.alarmDelay);
    m_ui->autologon->setChecked(settings.ConnectionManager().Autologon());
    m_ui->host->setText(options.serverHost);
    m_ui->port->setValue(options.serverPort);
    (options.timeSource == TimeSource::Server ? m_ui->serverTime : m_ui->localTime)->setChecked(true);
    m_ui->closingDelay->setValue(options.notifyWindowClosingDelay);
    m_ui->closeType->setCurrentIndex(std::max(m_ui->closeType->findData(static_cast<int>(options.notifyCloseType)), 0));

    connect(m_ui->showNotifications, &QCheckBox::toggled, this, &ClientOptionsDialog::EnableNotifyControls);
    connect(m_ui->closeNotifications, &QCheckBox::toggled, this, &ClientOptionsDialog::EnableNotifyControls);
    EnableNotifyControls();
}

ClientOptionsDialog::~ClientOptionsDialog() = default;

void ClientOptionsDialog::accept()
{
    ClientOptions& options = m_settings.Options();
    for (const auto& [box, option] : Switches())
        options.*option = box->isChecked();
    if (!m_settings.IsOwnExtAssigned())
        options.ownExt = m_ui->ownExt->text().trimmed();
    options.workGroupNo = m_ui->workGroupNo->text().trimmed();
    options.alarmDelay = m_ui->alarmDelay->value();
    options.serverHost = m_ui->host->text().trimmed();
    options.serverPort = m_ui->port->value();
    options.timeSource = m_ui->serverTime->isChecked() ? TimeSource::Server : TimeSource::Local;
    options.notifyWindowClosingDelay = m_ui->closingDelay->value();
    options.notifyCloseType = static_cast<NotifyCloseType>(m_ui->closeType->currentData().toInt());

    VLMConnectionManager& logon = m_settings.ConnectionManager();
    if (m_ui->autologon->isChecked() != logon.Autologon() && !logon.SetAutologon(m_ui->autologon->isChecked()))
        ShowMessageBox(this, PasswordNotSavedText);
    QDialog::accept();
}

std::vector<std::pair<QCheckBox*, bool ClientOptions::*>> ClientOptionsDialog::Switches() const
{
    return {{m_ui->autoRedial, &ClientOptions::autoRedial},
            {m_ui->minimizeOnStart, &ClientOptions::minimizeOnStart},
            {m_ui->hideMinimized, &ClientOptions::hideMinimized},
            {m_ui->showNotifications, &ClientOptions::showNotifications},
            {m_ui->closeNotifications, &ClientOptions::closeNotifications},
            {m_ui->keepUnanswered, &ClientOptions::dontCloseNotAnsweredNotifications},
            {m_ui->notifyGroupCalls, &ClientOptions::notifyGroupCalls}};
}

void ClientOptionsDialog::EnableNotifyControls()
{
    m_ui->closeNotifications->setEnabled(m_ui->showNotifications->isChecked());
    m_ui->closing->setEnabled(m_ui->showNotifications->isChecked() && m_ui->closeNotifications->isChecked());
}

} // namespace velmora::phone
