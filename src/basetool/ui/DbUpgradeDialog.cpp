#include "basetool/ui/DbUpgradeDialog.h"

#include "basetool/DbUpgrade.h"
#include "basetool/KnownDatabases.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "tools/base/VLMSettings.h"
#include "ui_DbUpgradeDialog.h"

#include <QFileInfo>

namespace velmora::basetool {
namespace {

constexpr const char* PathKey = "DbFileName";
constexpr const char* UpdateKey = "UpdateDbVersion";
constexpr const char* CompactKey = "CompactDb";

QMessageBox::Icon IconOf(UpgradeMessage::Kind kind)
{
    using enum UpgradeMessage::Kind;
    return kind == Error ? QMessageBox::Critical : kind == Warning ? QMessageBox::Warning : QMessageBox::Information;
}

} // namespace

DbUpgradeDialog::DbUpgradeDialog()
    : m_ui(std::make_unique<Ui::DbUpgradeDialog>())
{
    m_ui->setupUi(this);
    connect(m_ui->startButton, &QPushButton::clicked, this, &DbUpgradeDialog::OnStart);
}

DbUpgradeDialog::~DbUpgradeDialog() = default;

void DbUpgradeDialog::LoadSettings()
{
    TryCommand(this, [this] { ReadSettings(); });
}

void DbUpgradeDialog::reject()
{
    if (!m_dataDir.isEmpty())
        TryCommand(this, [this] { SaveSettings(); });
    QDialog::reject();
}

void DbUpgradeDialog::ReadSettings()
{
    const QString dataDir = AsFolder(FindDataDir(VLMSettings::ProgramDir()));
    if (!QFileInfo(dataDir).isDir())
        throw VLMCommonException(QString("Не найден рабочий каталог программы: '%1'").arg(dataDir));
    m_dataDir = dataDir;

    const QString userDir = AsFolder(FindUserDir());
    const QStringList databases = CollectDatabaseNames(m_dataDir, userDir);
    m_settings.Init(userDir + "settings/vlmbasetool.ini");
    m_settings.SetSection("VLMBaseTool");

    m_ui->database->addItems(databases);
    m_ui->database->setCurrentText(
        NormaliseDbPath(m_settings.GetParam(PathKey), m_dataDir).value_or(databases.value(0)));
    m_ui->updateVersion->setChecked(m_settings.GetBoolParam(UpdateKey, true));
    m_ui->compact->setChecked(m_settings.GetBoolParam(CompactKey, true));
}

void DbUpgradeDialog::SaveSettings()
{
    m_settings.SetParam(PathKey, m_ui->database->currentText());
    m_settings.SetParam(UpdateKey, m_ui->updateVersion->isChecked());
    m_settings.SetParam(CompactKey, m_ui->compact->isChecked());
    CreateDirPath(QFileInfo(m_settings.FileName()).absolutePath());
    m_settings.Save();
}

void DbUpgradeDialog::OnStart()
{
    if (m_done)
        return accept();

    const QString typed = m_ui->database->currentText();
    const UpgradeRequest request{.path = NormaliseDbPath(typed, m_dataDir).value_or(typed),
                                 .updateVersion = m_ui->updateVersion->isChecked(),
                                 .compact = m_ui->compact->isChecked()};
    const UpgradeOutcome outcome = [&request] {
        const WaitCursor waiting;
        return RunUpgrade(request, VLMSettings::ProgramDir() + "db_update");
    }();
    for (const UpgradeMessage& message : outcome.messages)
        ShowMessage(this, message.text, IconOf(message.kind));

    m_done = outcome.succeeded;
    if (m_done)
        m_ui->startButton->setText("Закрыть");
}

} // namespace velmora::basetool
