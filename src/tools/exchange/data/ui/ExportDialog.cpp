#include "tools/exchange/data/ui/ExportDialog.h"

#include "tools/exchange/data/DataExport.h"
#include "tools/exchange/data/ui/ExportParamsDialog.h"
#include "ui_ExportDialog.h"

namespace velmora {

ExportDialog::ExportDialog()
    : WorkerDialog(ExportTexts)
    , m_ui(std::make_unique<Ui::ExportDialog>())
{
    m_ui->setupUi(this);
    SetControls(m_ui->startButton, m_ui->closeButton, m_ui->progress);
    for (QCheckBox* group :
         {m_ui->codes, m_ui->phonebook, m_ui->settings, m_ui->organisation, m_ui->tariffs, m_ui->security})
        group->setChecked(true);
    m_ui->fileName->setText(DefaultExportFileName());
    connect(m_ui->tariffParameters, &QPushButton::clicked, this, &ExportDialog::ChooseTariffs);
}

ExportDialog::~ExportDialog() = default;

WorkerJob ExportDialog::MakeJob()
{
    ExportRequest request{.fileName = m_ui->fileName->text().trimmed()};
    for (const auto& [box, group] : {std::pair{m_ui->settings, ExportGroup::Settings},
                                     {m_ui->codes, ExportGroup::Codes},
                                     {m_ui->phonebook, ExportGroup::Phonebook},
                                     {m_ui->organisation, ExportGroup::Organisation},
                                     {m_ui->tariffs, ExportGroup::Tariffs},
                                     {m_ui->security, ExportGroup::Security}})
        request.groups.setFlag(group, box->isChecked());
    if (m_params)
    {
        request.tariffMode = m_params->Mode();
        request.operators = m_params->Operators();
    }
    return [request](IWorkerContext& worker) { ExportData(request, worker); };
}

void ExportDialog::ChooseTariffs()
{
    if (!m_params)
        m_params = new ExportParamsDialog(this);
    m_params->exec();
}

} // namespace velmora
