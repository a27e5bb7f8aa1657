#include "phone/ui/ServiceControlDialog.h"

#include "common/DateTime.h"
#include "common/Exception.h"
#include "common/ui/Messages.h"
#include "phone/ui/ClientWindows.h"
#include "platform/service/ServiceControl.h"
#include "ui_ServiceControlDialog.h"

namespace velmora::phone {
namespace {

void ShowFailure(QWidget* owner, const QString& what, const VLMCommonException& error)
{
    ShowMessageBox(owner, what.arg(error.GetCode()) + '\n' + error.GetMessage(), QMessageBox::Critical);
}

} // namespace

ServiceControlDialog::ServiceControlDialog(QWidget* owner, ServiceControl& service)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ServiceControlDialog>())
    , m_service(service)
{
    m_ui->setupUi(this);
    try
    {
        m_wasEnabled = m_service.IsEnabled();
    }
    catch (const VLMCommonException& error)
    {
        ShowFailure(owner, "Ошибка (%1) - не удалось прочитать конфигурацию сервера.", error);
    }
    m_ui->autostart->setChecked(m_wasEnabled);

    connect(m_ui->start, &QPushButton::clicked, this, [this] { TryCommand(this, [this] { m_service.Start(); }); });
    connect(m_ui->stop, &QPushButton::clicked, this, [this] { TryCommand(this, [this] { m_service.Stop(); }); });
    connect(&m_timer, &QTimer::timeout, this, &ServiceControlDialog::ShowStatus);
    m_timer.start(500ms);
    ShowStatus();
}

ServiceControlDialog::~ServiceControlDialog() = default;

void ServiceControlDialog::accept()
{
    try
    {
        // A change costs the administrator's password, so none is made in vain.
        if (m_ui->autostart->isChecked() != m_wasEnabled)
            m_service.SetEnabled(!m_wasEnabled);
        QDialog::accept();
    }
    catch (const VLMCommonException& error)
    {
        ShowFailure(this, "Ошибка (%1) - не удалось изменить тип запуска сервера.", error);
    }
}

void ServiceControlDialog::ShowStatus()
{
    try
    {
        m_ui->status->setText(m_service.IsRunning() ? "Работает" : "Остановлен");
    }
    catch (const VLMCommonException&)
    {
        // The last answer stands until the next tick.
    }
}

} // namespace velmora::phone
