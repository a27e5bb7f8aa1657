#pragma once

#include <QMessageBox>

#include <functional>

// The one way for a window to tell or ask something. Tests answer these boxes through MessageBoxes.
namespace velmora {

/// The caption of the boxes of the logon and plug-in dialogs in whichever program they run, and of every box that is
/// given none until the program names its own.
inline constexpr const char* ProductName = "Вельмора";

/// Makes `caption` that of every box that is given none. A program sets it once at start, before its first window.
void SetDefaultCaption(const QString& caption);

/// A modal box with plain text; returns the button pressed.
QMessageBox::StandardButton ShowMessage(QWidget* owner, const QString& text,
                                        QMessageBox::Icon icon = QMessageBox::Information, const QString& caption = {},
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
/// True for "Да".
bool AskYesNo(QWidget* owner, const QString& question, const QString& caption = {},
              QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
/// A database's failure with the warning icon, any other with the information icon.
void ShowError(QWidget* owner, const std::exception& error, const QString& caption = {});

/// Runs a command of a window and shows what it throws, since no exception may pass through the event loop.
/// False when it threw.
bool TryCommand(QWidget* owner, const std::function<void()>& command, const QString& caption = {});

} // namespace velmora
