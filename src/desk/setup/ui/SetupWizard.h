#pragma once

#include "desk/setup/InitialSetup.h"
#include "desk/setup/ui/SettingsEdits.h"
#include "tools/base/TemplateCatalog.h"

#include <QWizard>

#include <memory>

namespace velmora::desk {

namespace Ui {
class SetupWizard;
}

/// Asks for the office's codes, the default carrier with its rates, and the exchange's model. Finishing stores them.
class CSetupWizard : public QWizard
{
    Q_OBJECT

public:
    /// `configDir` holds the record templates. Throws when the stored values can't be read.
    CSetupWizard(QWidget* owner, const QString& configDir);
    ~CSetupWizard() override;

    bool WantsCompanyDetails() const;

    bool validateCurrentPage() override;

protected:
    void initializePage(int id) override;

private:
    CodeEdits Codes() const;
    bool ReadCodes();

    void ShowDefaults();
    void ShowVat();
    bool ReadDefaults();

    void ShowDevice();
    void FillModels();
    void FillVersions();
    void ReadDevice();

    std::unique_ptr<Ui::SetupWizard> m_ui;
    TemplateCatalog m_templates;
    InitialSetup m_setup;
};

} // namespace velmora::desk
