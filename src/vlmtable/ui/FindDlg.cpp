#include "vlmtable/ui/FindDlg.h"

#include "ui_FindDlg.h"

#include <QPushButton>

namespace velmora::grid {

CFindDlg::CFindDlg(const TextSearch& last, QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::FindDlg>())
{
    m_ui->setupUi(this);
    m_ui->text->setText(last.text);
    m_ui->text->selectAll();
    m_ui->matchCase->setChecked(last.matchCase);
    m_ui->backwards->setChecked(last.backwards);

    QPushButton* find = m_ui->buttons->button(QDialogButtonBox::Ok);
    find->setText("Найти");
    find->setEnabled(!last.text.isEmpty());
    connect(m_ui->text, &QLineEdit::textChanged, find,
            [find](const QString& text) { find->setEnabled(!text.isEmpty()); });
}

CFindDlg::~CFindDlg() = default;

TextSearch CFindDlg::Search() const
{
    return {m_ui->text->text(), m_ui->matchCase->isChecked(), m_ui->backwards->isChecked()};
}

} // namespace velmora::grid
