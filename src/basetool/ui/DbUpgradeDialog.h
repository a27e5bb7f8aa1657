#pragma once

#include "tools/base/VLMProfile.h"

#include <QDialog>

#include <memory>

namespace velmora::basetool {

namespace Ui {
class DbUpgradeDialog;
}

/// The only window of the upgrade tool.
class DbUpgradeDialog : public QDialog
{
    Q_OBJECT

public:
    DbUpgradeDialog();
    ~DbUpgradeDialog() override;

    /// Offers the databases of the installation and restores the last choice. Without a data folder it says so and the
    /// dialog stays empty.
    void LoadSettings();
    /// Saves the choice, and closes.
    void reject() override;

private:
    void ReadSettings();
    void SaveSettings();
    void OnStart();

    std::unique_ptr<Ui::DbUpgradeDialog> m_ui;
    QString m_dataDir;
    VLMProfile m_settings;
    bool m_done = false;
};

} // namespace velmora::basetool
