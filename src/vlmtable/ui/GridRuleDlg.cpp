#include "vlmtable/ui/GridRuleDlg.h"

#include "common/ui/Messages.h"
#include "ui_GridRuleDlg.h"
#include "vlmtable/data/GridDataSource.h"
#include "vlmtable/ui/RuleColors.h"

namespace velmora::grid {

CGridRuleDlg::CGridRuleDlg(CGridPaintRule rule, const CGridDataSource& source, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::GridRuleDlg>())
    , m_source(source)
    , m_rule(std::move(rule))
{
    m_ui->setupUi(this);
    for (int column = 0; column < source.GetFieldCount(); ++column)
    {
        if (source.GetField(column).visible)
            m_ui->field->addItem(source.GetField(column).displayName, column);
    }
    m_ui->field->setCurrentIndex(std::max(0, m_ui->field->findData(source.FindField(m_rule.fieldName).value_or(-1))));
    m_ui->condition->addItems(CGridPaintRule::Conditions());
    m_ui->condition->setCurrentText(m_rule.condition);
    ShowValueControl();
    ShowValue();

    connect(m_ui->field, &QComboBox::currentIndexChanged, this, &CGridRuleDlg::ShowValueControl);
    for (const auto& [box, button, used, color] :
         {std::tuple(m_ui->useTextColor, m_ui->textColor, m_rule.useTextColor, m_rule.textColor),
          std::tuple(m_ui->useBackColor, m_ui->backColor, m_rule.useBackColor, m_rule.backColor)})
    {
        box->setChecked(used);
        button->setEnabled(used);
        button->SetColor(ToQColor(color));
        connect(box, &QCheckBox::toggled, button, &QWidget::setEnabled);
        connect(button, &ColorButton::ColorChanged, this, &CGridRuleDlg::ShowSample);
    }
    m_ui->wholeRow->setChecked(m_rule.wholeRow);
    ShowSample();
}

CGridRuleDlg::~CGridRuleDlg() = default;

void CGridRuleDlg::accept()
{
    if (!ChosenField())
        reject();
    else if (TryCommand(this, [this] { StoreRule(); }))
        QDialog::accept();
}

const CGridField* CGridRuleDlg::ChosenField() const
{
    return m_ui->field->count() == 0 ? nullptr : &m_source.GetField(m_ui->field->currentData().toInt());
}

void CGridRuleDlg::ShowValueControl()
{
    const CGridField* field = ChosenField();
    const bool offersChoices = field && !field->choices.Items().empty();
    m_ui->valueList->clear();
    if (offersChoices)
    {
        for (const LookupChoices::Choice& choice : field->choices.Items())
            m_ui->valueList->addItem(choice.text);
    }
    m_ui->valueList->setVisible(offersChoices);
    m_ui->valueText->setVisible(!offersChoices);
}

void CGridRuleDlg::ShowValue()
{
    if (m_ui->valueList->count() == 0)
        return m_ui->valueText->setText(m_rule.valueText);

    const LookupChoices& choices = ChosenField()->choices;
    const auto* id = std::get_if<qint32>(&m_rule.value);
    m_ui->valueList->setCurrentIndex(std::max(0, id ? choices.IndexOfKey(*id) : choices.IndexOfText(m_rule.valueText)));
}

void CGridRuleDlg::ShowSample()
{
    QPalette colors = m_ui->sample->palette();
    colors.setColor(QPalette::WindowText, m_ui->textColor->Color());
    colors.setColor(QPalette::Window, m_ui->backColor->Color());
    m_ui->sample->setPalette(colors);
}

void CGridRuleDlg::StoreRule()
{
    const CGridField& field = *ChosenField();
    if (const int choice = m_ui->valueList->currentIndex(); choice >= 0)
        m_rule.SetValueFromChoice(field.choices.Items()[choice].key, field.choices.Items()[choice].text);
    else
        m_rule.SetValueFromText(field, m_ui->valueText->text());

    m_rule.fieldName = field.name;
    m_rule.displayName = field.displayName;
    m_rule.condition = m_ui->condition->currentText();
    m_rule.useTextColor = m_ui->useTextColor->isChecked();
    m_rule.useBackColor = m_ui->useBackColor->isChecked();
    m_rule.textColor = ToRuleColor(m_ui->textColor->Color());
    m_rule.backColor = ToRuleColor(m_ui->backColor->Color());
    m_rule.wholeRow = m_ui->wholeRow->isChecked();
}

} // namespace velmora::grid
