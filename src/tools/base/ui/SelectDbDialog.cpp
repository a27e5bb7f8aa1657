#include "tools/base/ui/SelectDbDialog.h"

#include "tools/base/VLMConnectionManager.h"
#include "tools/base/VLMSettings.h"
#include "ui_SelectDbDialog.h"

#include <QFileDialog>

namespace velmora {

SelectDbDialog::SelectDbDialog(QWidget* owner, VLMConnectionManager& manager)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::SelectDbDialog>())
    , m_manager(manager)
{
    m_ui->setupUi(this);
    m_ui->database->setText(manager.DbName());
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &SelectDbDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &SelectDbDialog::reject);
    connect(m_ui->browse, &QToolButton::clicked, this, &SelectDbDialog::Browse);
}

SelectDbDialog::~SelectDbDialog() = default;

void SelectDbDialog::accept()
{
    m_manager.SetDbName(m_ui->database->text().trimmed());
    QDialog::accept();
}

void SelectDbDialog::Browse()
{
    const QString current = m_ui->database->text();
    const QString folder = DbKindOf(current) == DbKind::Sqlite
                               ? QFileInfo(ResolveDbName(current, VLMSettings::DataDir())).path()
                               : VLMSettings::DataDir();
    const QString file =
        QFileDialog::getOpenFileName(this, windowTitle(), folder, "База данных Вельмора(*.sqlite *.mdb)");
    if (!file.isEmpty())
        m_ui->database->setText(file);
}

} // namespace velmora
