#include "tools/exchange/calls/ui/BillImportDialog.h"

#include "tools/base/VLMSettings.h"
#include "tools/exchange/calls/BillImport.h"
#include "tools/exchange/calls/ui/CallFileChoice.h"
#include "tools/exchange/worker/ui/VLMScreenLog.h"
#include "ui_BillImportDialog.h"

namespace velmora {

BillImportDialog::BillImportDialog(int userId)
    : WorkerDialog(ImportTexts)
    , m_ui(std::make_unique<Ui::BillImportDialog>())
    , m_userId(userId)
    , m_log(new VLMScreenLog(this))
{
    m_ui->setupUi(this);
    SetControls(m_ui->startButton, m_ui->closeButton, m_ui->progress);
    BrowseForCallFile(m_ui->fileName);
    m_ui->format->Fill(BillTemplateDir(), "*.ini");

    const VLMProfile& settings = LoadSettings("OperatorBillImport");
    for (const auto& [key, box] : Options())
        box->setChecked(settings.GetBoolParam(key, true));
    m_ui->fileName->setText(settings.GetParam("FileName", VLMSettings::DataDir()));
    m_ui->format->setCurrentText(settings.GetParam("Format"));
}

BillImportDialog::~BillImportDialog() = default;

WorkerJob BillImportDialog::MakeJob()
{
    const BillImportRequest request{.userId = m_userId,
                                    .fileName = m_ui->fileName->text(),
                                    .format = m_ui->format->currentText(),
                                    .saveIncoming = m_ui->saveIncoming->isChecked(),
                                    .saveSms = m_ui->saveSms->isChecked(),
                                    .saveMms = m_ui->saveMms->isChecked(),
                                    .saveGprs = m_ui->saveGprs->isChecked()};
    return [request, log = m_log](IWorkerContext& worker) { ImportBill(request, worker, *log); };
}

void BillImportDialog::StoreSettings(VLMProfile& settings) const
{
    for (const auto& [key, box] : Options())
        settings.SetParam(key, box->isChecked());
    settings.SetParam("FileName", m_ui->fileName->text());
    settings.SetParam("Format", m_ui->format->currentText());
}

std::array<std::pair<const char*, QCheckBox*>, 4> BillImportDialog::Options() const
{
    return {{{"SaveIncoming", m_ui->saveIncoming},
             {"SaveSMS", m_ui->saveSms},
             {"SaveMMS", m_ui->saveMms},
             {"SaveGPRS", m_ui->saveGprs}}};
}

} // namespace velmora
