#include "common/ui/Messages.h"

#include "common/db/DbException.h"

#include <QApplication>

namespace velmora {

QMessageBox::StandardButton ShowMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon,
                                        const QString& caption, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption.isEmpty() ? ProductName : caption, text, buttons, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);

    // The box may interrupt work that shows the wait cursor.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QApplication::restoreOverrideCursor();
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::Cancel;
}

bool AskYesNo(QWidget* owner, const QString& question, const QString& caption,
              QMessageBox::StandardButton defaultButton)
{
    return ShowMessage(owner, question, QMessageBox::Question, caption, QMessageBox::Yes | QMessageBox::No,
                       defaultButton) == QMessageBox::Yes;
}

void ShowError(QWidget* owner, const std::exception& error)
{
    const bool isDatabase = dynamic_cast<const DbException*>(&error) != nullptr;
    ShowMessage(owner, ErrorText(error), isDatabase ? QMessageBox::Warning : QMessageBox::Information);
}

bool TryCommand(QWidget* owner, const std::function<void()>& command)
{
    try
    {
        command();
        return true;
    }
    catch (const std::exception& error)
    {
        ShowError(owner, error);
        return false;
    }
}

} // namespace velmora
