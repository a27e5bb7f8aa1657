#pragma once

#include "vlmsrv/api/Records.h"

#include <QDialog>

#include <memory>

class QButtonGroup;

namespace velmora::console {

struct DeviceLink;

namespace Ui {
class DeviceConnectionDialog;
}

/// How an exchange's records reach the server. OK saves the device profile; the server must restart to read it.
class DeviceConnectionDialog : public QDialog
{
    Q_OBJECT

public:
    /// Throws when the profile can't be read.
    DeviceConnectionDialog(QWidget* owner, std::unique_ptr<DeviceLink> link);
    ~DeviceConnectionDialog() override;

    void accept() override;

private:
    void FillLists();
    void ShowSources();
    server::DataSources ReadSources() const;
    void EnableChosenGroup();

    std::unique_ptr<Ui::DeviceConnectionDialog> m_ui;
    std::unique_ptr<DeviceLink> m_link;
    const server::DataSources m_stored;
    QButtonGroup* m_types;
};

} // namespace velmora::console
