#include "common/ui/ConfirmBox.h"

#include "ui_ConfirmBox.h"

#include <QPushButton>
#include <QStyle>

namespace velmora {

CConfirmBox::CConfirmBox(QWidget* owner, const QString& caption, const QString& question,
                         QMessageBox::StandardButton defaultButton, bool noEnabled)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ConfirmBox>())
{
    m_ui->setupUi(this);
    setWindowTitle(caption);
    m_ui->question->setText(question);
    m_ui->icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));

    for (const auto& [button, answer] : {std::pair{m_ui->yes, QMessageBox::Yes}, {m_ui->no, QMessageBox::No}})
    {
        connect(button, &QPushButton::clicked, this, [this, answer = answer] {
            m_answer = answer;
            accept();
        });
    }
    connect(m_ui->cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_ui->no->setEnabled(noEnabled);
    QPushButton* preferred = defaultButton == QMessageBox::Yes ? m_ui->yes : noEnabled ? m_ui->no : m_ui->cancel;
    preferred->setDefault(true);
    preferred->setFocus();
}

CConfirmBox::~CConfirmBox() = default;

QMessageBox::StandardButton CConfirmBox::DoModal()
{
    m_answer = QMessageBox::Cancel;
    exec();
    return m_answer;
}

bool CConfirmBox::GetApplyToAll() const
{
    return m_answer != QMessageBox::Cancel && m_ui->applyToAll->isChecked();
}

} // namespace velmora
