#include "tools/exchange/data/ui/ExportParamsDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "ui_ExportParamsDialog.h"

#include <QPushButton>

namespace velmora {
namespace {

constexpr const char* CarriersSql = "SELECT [Id], [Name] FROM [operator] WHERE [Id] > 0 ORDER BY [Id]";

int IdOf(const QListWidgetItem& item)
{
    return item.data(Qt::UserRole).toInt();
}

} // namespace

ExportParamsDialog::ExportParamsDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::ExportParamsDialog>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_ui->moveSelected, &QPushButton::clicked, this, [this] { Move(m_ui->available, m_ui->chosen, false); });
    connect(m_ui->returnSelected, &QPushButton::clicked, this, [this] { Move(m_ui->chosen, m_ui->available, false); });
    connect(m_ui->moveAll, &QPushButton::clicked, this, [this] { Move(m_ui->available, m_ui->chosen, true); });
    connect(m_ui->returnAll, &QPushButton::clicked, this, [this] { Move(m_ui->chosen, m_ui->available, true); });
    TryCommand(this, [this] {
        for (const DbRecordset& row : DbGetConnection().OpenRecordset(CarriersSql))
            m_operators << row.GetInt("Id");
    });
}

ExportParamsDialog::~ExportParamsDialog() = default;

int ExportParamsDialog::exec()
{
    (m_mode == TariffMode::CodesAndZones ? m_ui->codesAndZones : m_ui->withTariffs)->setChecked(true);
    m_ui->available->clear();
    m_ui->chosen->clear();
    TryCommand(this, [this] {
        for (const DbRecordset& row : DbGetConnection().OpenRecordset(CarriersSql))
        {
            auto* item = new QListWidgetItem(row.GetString("Name"));
            item->setData(Qt::UserRole, row.GetInt("Id"));
            (m_operators.contains(row.GetInt("Id")) ? m_ui->chosen : m_ui->available)->addItem(item);
        }
    });
    UpdateOk();

    const int result = QDialog::exec();
    if (result == Accepted)
    {
        m_mode = m_ui->codesAndZones->isChecked() ? TariffMode::CodesAndZones : TariffMode::CodesZonesAndTariffs;
        m_operators.clear();
        for (int row = 0; row < m_ui->chosen->count(); ++row)
            m_operators << IdOf(*m_ui->chosen->item(row));
    }
    return result;
}

void ExportParamsDialog::Move(QListWidget* from, QListWidget* to, bool all)
{
    if (all)
        from->selectAll();
    int firstRow = -1;
    for (int row = from->count() - 1; row >= 0; --row)
    {
        if (!from->item(row)->isSelected())
            continue;
        to->addItem(from->takeItem(row));
        firstRow = row;
    }
    if (firstRow >= 0 && from->count() > 0)
        from->setCurrentRow(std::min(firstRow, from->count() - 1));
    from->setFocus();
    UpdateOk();
}

void ExportParamsDialog::UpdateOk()
{
    m_ui->buttons->button(QDialogButtonBox::Ok)->setEnabled(m_ui->chosen->count() > 0);
}

} // namespace velmora
