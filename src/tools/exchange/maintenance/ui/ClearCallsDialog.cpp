#include "tools/exchange/maintenance/ui/ClearCallsDialog.h"

#include "common/Clock.h"
#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "tools/exchange/maintenance/ClearCalls.h"
#include "ui_ClearCallsDialog.h"

namespace velmora {

ClearCallsDialog::ClearCallsDialog(QWidget* owner, QString callTable)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ClearCallsDialog>())
    , m_callTable(std::move(callTable))
{
    m_ui->setupUi(this);
    m_ui->dateFrom->setDate(ToQDate(Clock::Today()));
    m_ui->dateTo->setDate(ToQDate(Clock::Today()));

    for (const auto* button : std::initializer_list<QAbstractButton*>{m_ui->period, m_ui->useFrom, m_ui->useTo})
        connect(button, &QAbstractButton::toggled, this, &ClearCallsDialog::UpdateControls);
    UpdateControls();
}

ClearCallsDialog::~ClearCallsDialog() = default;

void ClearCallsDialog::accept()
{
    const bool isPeriod = m_ui->period->isChecked();
    const auto limit = [&](const QCheckBox* use, const QDateEdit* day) {
        return isPeriod && use->isChecked() ? std::optional(FromQDate(day->date())) : std::nullopt;
    };
    const std::optional<DateTime> from = limit(m_ui->useFrom, m_ui->dateFrom);
    const std::optional<DateTime> to = limit(m_ui->useTo, m_ui->dateTo);
    if (isPeriod && !from && !to)
    {
        ShowMessage(this, "Не задан период!");
        return;
    }

    TryCommand(this, [&] {
        const WaitCursor wait;
        ClearCalls(DbGetConnection(), m_callTable, from, to);
    });
    QDialog::accept();
}

void ClearCallsDialog::UpdateControls()
{
    const bool isPeriod = m_ui->period->isChecked();
    m_ui->useFrom->setEnabled(isPeriod);
    m_ui->useTo->setEnabled(isPeriod);
    m_ui->dateFrom->setEnabled(isPeriod && m_ui->useFrom->isChecked());
    m_ui->dateTo->setEnabled(isPeriod && m_ui->useTo->isChecked());
}

} // namespace velmora
