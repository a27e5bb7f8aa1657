#include "tools/exchange/maintenance/ui/CopyOperatorDialog.h"

#include "common/db/DbHelper.h"
#include "common/db/DbLookup.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "tools/exchange/maintenance/CopyOperator.h"
#include "ui_CopyOperatorDialog.h"

#include <QScopeGuard>

namespace velmora {

CopyOperatorDialog::CopyOperatorDialog(QWidget* owner)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::CopyOperatorDialog>())
{
    m_ui->setupUi(this);
    m_ui->source->Fill(NamesOf("operator"));

    QSizePolicy keepPlace = m_ui->progress->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_ui->progress->setSizePolicy(keepPlace);
    m_ui->progress->hide();
}

CopyOperatorDialog::~CopyOperatorDialog() = default;

void CopyOperatorDialog::accept()
{
    const QString newName = m_ui->newName->text().trimmed();
    if (newName.isEmpty())
        ShowMessage(this, "Введите новое имя оператора.");
    else if (TryCommand(this, [&] { Copy(newName); }))
        QDialog::accept();
}

void CopyOperatorDialog::Copy(const QString& newName)
{
    const WaitCursor wait;
    QProgressBar& bar = *m_ui->progress;
    const auto hideBar = qScopeGuard([&] { bar.hide(); });
    CopyOperator(DbGetConnection(), m_ui->source->CurrentId(), newName, [&](int number, int count) {
        bar.setRange(0, count + 1);
        bar.show();
        bar.setValue(number);
    });
}

} // namespace velmora
