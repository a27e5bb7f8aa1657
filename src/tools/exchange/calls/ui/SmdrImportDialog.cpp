#include "tools/exchange/calls/ui/SmdrImportDialog.h"

#include "common/Clock.h"
#include "common/Files.h"
#include "tools/base/VLMSettings.h"
#include "tools/exchange/calls/ui/CallFileChoice.h"
#include "tools/exchange/worker/ui/VLMScreenLog.h"
#include "ui_SmdrImportDialog.h"

#include <QButtonGroup>
#include <QFileDialog>

namespace velmora {
namespace {

using enum SmdrImportMode;

constexpr int ShownNameLength = 30;

} // namespace

SmdrImportDialog::SmdrImportDialog(int userId)
    : WorkerDialog(ImportTexts)
    , m_ui(std::make_unique<Ui::SmdrImportDialog>())
    , m_userId(userId)
    , m_modes(new QButtonGroup(this))
    , m_log(new VLMScreenLog(this))
{
    m_ui->setupUi(this);
    SetControls(m_ui->startButton, m_ui->closeButton, m_ui->progress);
    Progress().SetFileNameLabel(m_ui->currentFile, ShownNameLength);
    m_ui->device->Fill("SELECT [Id], [Name] FROM [device] ORDER BY [Id]");

    m_modes->addButton(m_ui->fileMode, qToUnderlying(File));
    m_modes->addButton(m_ui->folderMode, qToUnderlying(Folder));
    m_modes->addButton(m_ui->periodMode, qToUnderlying(Period));
    connect(m_modes, &QButtonGroup::idClicked, this, &SmdrImportDialog::UpdateControls);
    BrowseForCallFile(m_ui->fileName);
    connect(m_ui->folderName, &BrowseEdit::BrowseRequested, this, &SmdrImportDialog::BrowseForFolder);

    ShowSettings(LoadSettings("SmdrImport"));
    UpdateControls();
}

SmdrImportDialog::~SmdrImportDialog() = default;

WorkerJob SmdrImportDialog::MakeJob()
{
    const SmdrImportRequest request{.userId = m_userId,
                                    .deviceId = m_ui->device->CurrentId(),
                                    .mode = Mode(),
                                    .path = (Mode() == File ? m_ui->fileName : m_ui->folderName)->text(),
                                    .dateFrom = FromQDate(m_ui->dateFrom->date()),
                                    .dateTo = FromQDate(m_ui->dateTo->date()),
                                    .deleteOldData = m_ui->deleteOldData->isChecked()};
    return [request, log = m_log](IWorkerContext& worker) { ImportSmdr(request, worker, *log, *log); };
}

void SmdrImportDialog::StoreSettings(VLMProfile& settings) const
{
    settings.SetParam("FileName", m_ui->fileName->text());
    settings.SetParam("DirName", m_ui->folderName->text());
    settings.SetParam("Device", m_ui->device->currentText());
    settings.SetParam("Type", qToUnderlying(Mode()));
    settings.SetParam("DeleteOldData", m_ui->deleteOldData->isChecked());
    settings.SetParam("DateFrom", FromQDate(m_ui->dateFrom->date()));
    settings.SetParam("DateTo", FromQDate(m_ui->dateTo->date()));
}

void SmdrImportDialog::ShowSettings(const VLMProfile& settings)
{
    m_ui->fileName->setText(settings.GetParam("FileName", VLMSettings::DataDir()));
    m_ui->folderName->setText(settings.GetParam("DirName", VLMSettings::DataDir()));
    m_ui->device->setCurrentText(settings.GetParam("Device"));
    if (QAbstractButton* mode = m_modes->button(settings.GetLongParam("Type")))
        mode->setChecked(true);
    m_ui->deleteOldData->setChecked(settings.GetBoolParam("DeleteOldData", true));
    for (const auto& [key, picker] : {std::pair{"DateFrom", m_ui->dateFrom}, {"DateTo", m_ui->dateTo}})
    {
        // An unreadable date must not stretch the period back to day zero.
        const DateTime day = settings.GetDateTimeParam(key);
        picker->setDate(ToQDate(day == DayZero ? Clock::Today() : day));
    }
}

SmdrImportMode SmdrImportDialog::Mode() const
{
    return static_cast<SmdrImportMode>(m_modes->checkedId());
}

void SmdrImportDialog::UpdateControls()
{
    m_ui->fileName->setEnabled(Mode() == File);
    m_ui->folderName->setEnabled(Mode() == Folder);
    m_ui->dateFrom->setEnabled(Mode() == Period);
    m_ui->dateTo->setEnabled(Mode() == Period);
    m_ui->deleteOldData->setEnabled(Mode() == Period);
}

void SmdrImportDialog::BrowseForFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, {}, NormalizePath(m_ui->folderName->text()), {});
    if (!folder.isEmpty())
        m_ui->folderName->setText(folder);
}

} // namespace velmora
