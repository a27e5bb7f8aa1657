#pragma once

#include "tools/base/OfficeSettings.h"

#include <QDialog>

#include <memory>

namespace velmora {
class VLMConnectionManager;
}

namespace velmora::console {

namespace Ui {
class ProgramParametersDialog;
}

/// The office's telephone codes and dial prefixes, and the automatic logon.
class ProgramParametersDialog : public QDialog
{
    Q_OBJECT

public:
    ProgramParametersDialog(QWidget* owner, VLMConnectionManager& logon);
    ~ProgramParametersDialog() override;

    void accept() override;
    /// After OK: a code or a prefix has changed, which running programs do not notice.
    bool CodesChanged() const { return m_codesChanged; }

private:
    void SaveChangedCodes();

    std::unique_ptr<Ui::ProgramParametersDialog> m_ui;
    VLMConnectionManager& m_logon;
    OfficeSettings m_shown;
    bool m_codesChanged = false;
};

} // namespace velmora::console
