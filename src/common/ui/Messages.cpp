#include "common/ui/Messages.h"

#include "common/db/DbException.h"

#include <QApplication>

namespace velmora {

namespace {

// Set before the first window, read by the main thread only.
QString& DefaultCaption()
{
    static QString caption = ProductName;
    return caption;
}

} // namespace

void SetDefaultCaption(const QString& caption)
{
    DefaultCaption() = caption;
}

QMessageBox::StandardButton ShowMessage(QWidget* owner, const QString& text, QMessageBox::Icon icon,
                                        const QString& caption, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption.isEmpty() ? DefaultCaption() : caption, text, buttons, owner);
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

void ShowError(QWidget* owner, const std::exception& error, const QString& caption)
{
    const bool isDatabase = dynamic_cast<const DbException*>(&error) != nullptr;
    ShowMessage(owner, ErrorText(error), isDatabase ? QMessageBox::Warning : QMessageBox::Information, caption);
}

bool TryCommand(QWidget* owner, const std::function<void()>& command, const QString& caption)
{
    try
    {
        command();
        return true;
    }
    catch (const std::exception& error)
    {
        ShowError(owner, error, caption);
        return false;
    }
}

} // namespace velmora
