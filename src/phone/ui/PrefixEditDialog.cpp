#include "phone/ui/PrefixEditDialog.h"

#include "ui_PrefixEditDialog.h"

namespace velmora::phone {

PrefixEditDialog::PrefixEditDialog(QWidget* owner, const cti::PrefixRule& rule)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::PrefixEditDialog>())
{
    m_ui->setupUi(this);
    m_ui->prefix->setText(rule.prefix);
    m_ui->prefix->setEnabled(rule.prefix.isEmpty());
    m_ui->replacement->setText(rule.replacement);
}

PrefixEditDialog::~PrefixEditDialog() = default;

cti::PrefixRule PrefixEditDialog::Rule() const
{
    return {m_ui->prefix->text(), m_ui->replacement->text()};
}

} // namespace velmora::phone
