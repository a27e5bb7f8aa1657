#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

namespace velmora {
class ServiceControl;
}

namespace velmora::phone {

namespace Ui {
class ServiceControlDialog;
}

/// Starts and stops this computer's telephony server; OK sets whether it starts with the system.
class ServiceControlDialog : public QDialog
{
    Q_OBJECT

public:
    ServiceControlDialog(QWidget* owner, ServiceControl& service);
    ~ServiceControlDialog() override;

    void accept() override;

private:
    void ShowStatus();

    std::unique_ptr<Ui::ServiceControlDialog> m_ui;
    ServiceControl& m_service;
    bool m_wasEnabled = false;
    QTimer m_timer;
};

} // namespace velmora::phone
