#pragma once

#include "tools/exchange/worker/ui/WorkerDialog.h"

#include <memory>

namespace velmora {

class IWorkbookImporter;

namespace Ui {
class ImportDialog;
}

/// Imports a data exchange file or a workbook, chosen by its extension, all or nothing.
class ImportDialog final : public WorkerDialog
{
    Q_OBJECT

public:
    /// The operations journal names this user. Without `workbooks` a workbook is refused.
    explicit ImportDialog(int userId, std::shared_ptr<IWorkbookImporter> workbooks = nullptr);
    ~ImportDialog() override;

private:
    WorkerJob MakeJob() override;
    void ShowFailure(const std::exception& error) override;
    void StoreSettings(VLMProfile& settings) const override;

    std::unique_ptr<Ui::ImportDialog> m_ui;
    int m_userId;
    std::shared_ptr<IWorkbookImporter> m_workbooks;
};

} // namespace velmora
