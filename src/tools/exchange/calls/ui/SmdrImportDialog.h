#pragma once

#include "tools/exchange/calls/SmdrImport.h"
#include "tools/exchange/worker/ui/WorkerDialog.h"

#include <memory>

class QButtonGroup;

namespace velmora {

class VLMScreenLog;

namespace Ui {
class SmdrImportDialog;
}

class SmdrImportDialog final : public WorkerDialog
{
    Q_OBJECT

public:
    /// The operations journal names this user.
    explicit SmdrImportDialog(int userId);
    ~SmdrImportDialog() override;

private:
    WorkerJob MakeJob() override;
    void StoreSettings(VLMProfile& settings) const override;

    void ShowSettings(const VLMProfile& settings);
    SmdrImportMode Mode() const;
    void UpdateControls();
    void BrowseForFolder();

    std::unique_ptr<Ui::SmdrImportDialog> m_ui;
    int m_userId;
    QButtonGroup* m_modes;
    VLMScreenLog* m_log;
};

} // namespace velmora
