#include "vlmtable/ui/GridRulesDlg.h"

#include "ui_GridRulesDlg.h"
#include "vlmtable/ui/GridRuleDlg.h"
#include "vlmtable/ui/RuleColors.h"

namespace velmora::grid {

CGridRulesDlg::CGridRulesDlg(const CGridDataSource& source, PaintRules rules, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::GridRulesDlg>())
    , m_source(source)
    , m_rules(std::move(rules))
{
    m_ui->setupUi(this);
    connect(m_ui->add, &QPushButton::clicked, this, &CGridRulesDlg::Add);
    connect(m_ui->edit, &QPushButton::clicked, this, &CGridRulesDlg::Edit);
    connect(m_ui->remove, &QPushButton::clicked, this, &CGridRulesDlg::Remove);
    connect(m_ui->up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_ui->down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(m_ui->rules, &QListWidget::doubleClicked, this, &CGridRulesDlg::Edit);
    connect(m_ui->rules, &QListWidget::currentRowChanged, this, &CGridRulesDlg::UpdateButtons);
    ShowRules(0);
}

CGridRulesDlg::~CGridRulesDlg() = default;

void CGridRulesDlg::Add()
{
    CGridRuleDlg dialog({}, m_source, this);
    if (dialog.exec() != Accepted)
        return;
    m_rules.Add(dialog.Rule());
    ShowRules(m_ui->rules->count());
}

void CGridRulesDlg::Edit()
{
    const int index = m_ui->rules->currentRow();
    CGridRuleDlg dialog(m_rules.Items()[index], m_source, this);
    if (dialog.exec() != Accepted)
        return;
    m_rules.Replace(index, dialog.Rule());
    ShowRules(index);
}

void CGridRulesDlg::Remove()
{
    const int index = m_ui->rules->currentRow();
    m_rules.Remove(index);
    ShowRules(index);
}

void CGridRulesDlg::Move(int step)
{
    const int index = m_ui->rules->currentRow();
    m_rules.Swap(index, index + step);
    ShowRules(index + step);
}

void CGridRulesDlg::ShowRules(int selected)
{
    m_ui->rules->clear();
    for (const CGridPaintRule& rule : m_rules.Items())
    {
        auto* item = new QListWidgetItem(rule.Description(), m_ui->rules);
        if (rule.useTextColor)
            item->setForeground(ToQColor(rule.textColor));
        if (rule.useBackColor)
            item->setBackground(ToQColor(rule.backColor));
    }
    m_ui->rules->setCurrentRow(std::min(selected, m_ui->rules->count() - 1));
    UpdateButtons();
}

void CGridRulesDlg::UpdateButtons()
{
    const int index = m_ui->rules->currentRow();
    m_ui->edit->setEnabled(index >= 0);
    m_ui->remove->setEnabled(index >= 0);
    m_ui->up->setEnabled(index > 0);
    m_ui->down->setEnabled(index >= 0 && index + 1 < m_ui->rules->count());
}

} // namespace velmora::grid
