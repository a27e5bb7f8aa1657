#pragma once

#include "tools/exchange/worker/ui/WorkerDialog.h"

#include <memory>

namespace velmora {

class ExportParamsDialog;

namespace Ui {
class ExportDialog;
}

/// Writes the chosen books and settings into a data exchange file.
class ExportDialog final : public WorkerDialog
{
    Q_OBJECT

public:
    ExportDialog();
    ~ExportDialog() override;

private:
    WorkerJob MakeJob() override;
    void ChooseTariffs();

    std::unique_ptr<Ui::ExportDialog> m_ui;
    ExportParamsDialog* m_params = nullptr;
};

} // namespace velmora
