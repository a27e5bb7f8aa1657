#include "desk/frame/ui/LinkActionDialog.h"

#include "ui_LinkActionDialog.h"

namespace velmora::desk {

CLinkActionDialog::CLinkActionDialog(QWidget* owner, const LinkQuestion& question)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::LinkActionDialog>())
{
    m_ui->setupUi(this);
    m_ui->question->setText(QString("Для %1 есть связанные записи в таблице \"%2\".\nВыберите действие:")
                                .arg(question.master, question.detailDisplayName));
    m_ui->skip->setEnabled(question.canSkip);
}

CLinkActionDialog::~CLinkActionDialog() = default;

LinkAnswer CLinkActionDialog::DoModal()
{
    if (exec() != Accepted)
        return {LinkAction::Stop};

    const LinkAction action = m_ui->deleteLinked->isChecked() ? LinkAction::DeleteLinked
                              : m_ui->release->isChecked()    ? LinkAction::Release
                                                              : LinkAction::Skip;
    return {action, m_ui->applyToAll->isChecked()};
}

} // namespace velmora::desk
