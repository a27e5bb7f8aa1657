#include "phone/ui/PrefixTablesDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/PrefixEditDialog.h"
#include "ui_PrefixTablesDialog.h"

#include <QKeyEvent>

namespace velmora::phone {
namespace {

cti::PrefixRule RuleOf(const QTreeWidgetItem& row)
{
    return {row.text(0), row.text(1)};
}

void ShowRule(QTreeWidgetItem& row, const cti::PrefixRule& rule)
{
    row.setText(0, rule.prefix);
    row.setText(1, rule.replacement);
}

} // namespace

PrefixTablesDialog::PrefixTablesDialog(QWidget* owner, cti::PrefixTable table)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::PrefixTablesDialog>())
    , m_table(table)
{
    m_ui->setupUi(this);
    if (table == cti::PrefixTable::CallerId)
        setWindowTitle("Таблица подмены префиксов CallerID");
    m_ui->rules->setHeaderLabels({"Префикс", "Замена"});
    for (const cti::PrefixRule& rule : cti::LoadPrefixRules(DbGetConnection(), table))
        ShowRule(*new QTreeWidgetItem(m_ui->rules), rule);

    connect(m_ui->add, &QPushButton::clicked, this, &PrefixTablesDialog::AddRule);
    connect(m_ui->remove, &QPushButton::clicked, this, &PrefixTablesDialog::RemoveRule);
    connect(m_ui->edit, &QPushButton::clicked, this, &PrefixTablesDialog::EditRule);
    connect(m_ui->rules, &QTreeWidget::itemDoubleClicked, this, &PrefixTablesDialog::EditRule);
}

PrefixTablesDialog::~PrefixTablesDialog() = default;

void PrefixTablesDialog::accept()
{
    std::vector<cti::PrefixRule> rules;
    rules.reserve(m_ui->rules->topLevelItemCount());
    for (int row = 0; row < m_ui->rules->topLevelItemCount(); ++row)
        rules.push_back(RuleOf(*m_ui->rules->topLevelItem(row)));
    if (TryCommand(this, [&] { cti::SavePrefixRules(DbGetConnection(), m_table, rules); }))
        QDialog::accept();
}

void PrefixTablesDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert)
        AddRule();
    else if (event->key() == Qt::Key_Delete)
        RemoveRule();
    else
        QDialog::keyPressEvent(event);
}

void PrefixTablesDialog::AddRule()
{
    PrefixEditDialog dialog(this, {});
    if (RunModal(dialog))
        ShowRule(*new QTreeWidgetItem(m_ui->rules), dialog.Rule());
}

void PrefixTablesDialog::EditRule()
{
    QTreeWidgetItem* row = m_ui->rules->selectedItems().value(0);
    if (!row)
        return;
    PrefixEditDialog dialog(this, RuleOf(*row));
    if (RunModal(dialog))
        ShowRule(*row, dialog.Rule());
}

void PrefixTablesDialog::RemoveRule()
{
    qDeleteAll(m_ui->rules->selectedItems());
}

} // namespace velmora::phone
