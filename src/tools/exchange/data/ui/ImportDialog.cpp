#include "tools/exchange/data/ui/ImportDialog.h"

#include "common/ui/Messages.h"
#include "tools/base/VLMSettings.h"
#include "tools/exchange/data/DataImport.h"
#include "ui_ImportDialog.h"

namespace velmora {

ImportDialog::ImportDialog(int userId, std::shared_ptr<IWorkbookImporter> workbooks)
    : WorkerDialog(ImportTexts)
    , m_ui(std::make_unique<Ui::ImportDialog>())
    , m_userId(userId)
    , m_workbooks(std::move(workbooks))
{
    m_ui->setupUi(this);
    SetControls(m_ui->startButton, m_ui->closeButton, m_ui->progress);
    connect(m_ui->fileName, &BrowseEdit::BrowseRequested, this, [this] {
        m_ui->fileName->ChooseFile("Импорт данных",
                                   "Файлы данных Вельмора (*.vlm) (*.vlm);;Файлы Excel (*.xls *.xlsx) (*.xls *.xlsx)");
    });
    m_ui->fileName->setText(LoadSettings("VlmImport").GetParam("FileName", VLMSettings::DataDir()));
}

ImportDialog::~ImportDialog() = default;

WorkerJob ImportDialog::MakeJob()
{
    const DataImportRequest request{
        .fileName = m_ui->fileName->text().trimmed(), .userId = m_userId, .workbooks = m_workbooks};
    return [request](IWorkerContext& worker) { ImportData(request, worker); };
}

void ImportDialog::ShowFailure(const std::exception& error)
{
    if (const auto* wrongFile = dynamic_cast<const WrongFileType*>(&error))
        ShowMessage(this, wrongFile->GetMessage(), QMessageBox::Critical);
    else
        WorkerDialog::ShowFailure(error);
}

void ImportDialog::StoreSettings(VLMProfile& settings) const
{
    settings.SetParam("FileName", m_ui->fileName->text());
}

} // namespace velmora
