#include "phone/ui/CommentDialog.h"

#include "ui_CommentDialog.h"

namespace velmora::phone {

CCommentDialog::CCommentDialog(QWidget* owner, const QString& comment)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::CommentDialog>())
{
    m_ui->setupUi(this);
    m_ui->comment->setPlainText(comment);
    m_ui->comment->moveCursor(QTextCursor::End);
}

CCommentDialog::~CCommentDialog() = default;

QString CCommentDialog::Comment() const
{
    return m_ui->comment->toPlainText();
}

} // namespace velmora::phone
