#pragma once

#include "tools/exchange/worker/ui/WorkerDialog.h"

#include <array>
#include <memory>

class QCheckBox;

namespace velmora {

class VLMScreenLog;

namespace Ui {
class BillImportDialog;
}

class BillImportDialog final : public WorkerDialog
{
    Q_OBJECT

public:
    /// The operations journal names this user.
    explicit BillImportDialog(int userId);
    ~BillImportDialog() override;

private:
    WorkerJob MakeJob() override;
    void StoreSettings(VLMProfile& settings) const override;

    /// The check boxes with their keys in the settings.
    std::array<std::pair<const char*, QCheckBox*>, 4> Options() const;

    std::unique_ptr<Ui::BillImportDialog> m_ui;
    int m_userId;
    VLMScreenLog* m_log;
};

} // namespace velmora
