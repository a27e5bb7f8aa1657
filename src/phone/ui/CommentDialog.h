#pragma once

#include <QDialog>

#include <memory>

namespace velmora::phone {

namespace Ui {
class CommentDialog;
}

/// Edits the comment of a call when no plug-in does.
class CCommentDialog : public QDialog
{
    Q_OBJECT

public:
    CCommentDialog(QWidget* owner, const QString& comment);
    ~CCommentDialog() override;

    QString Comment() const;

private:
    std::unique_ptr<Ui::CommentDialog> m_ui;
};

} // namespace velmora::phone
