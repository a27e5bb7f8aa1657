#pragma once

#include "desk/setup/ui/SettingsEdits.h"

#include <QDialog>

#include <memory>

namespace velmora::desk {

namespace Ui {
class ParametersDialog;
}

/// The office's codes, prefixes and company details, which OK stores, and the choice of automatic logon, which the
/// caller does.
class CParametersDialog : public QDialog
{
    Q_OBJECT

public:
    /// Throws when the settings can't be read.
    CParametersDialog(QWidget* owner, bool autologon);
    ~CParametersDialog() override;

    bool Autologon() const;

    void accept() override;

private:
    CodeEdits Codes() const;

    std::unique_ptr<Ui::ParametersDialog> m_ui;
};

} // namespace velmora::desk
