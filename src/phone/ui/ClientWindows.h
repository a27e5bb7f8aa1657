#pragma once

#include <QMessageBox>

#include <functional>
#include <vector>

// What all the client's windows share.
namespace velmora::phone {

inline constexpr const char* ClientCaption = "Вельмора - Tesk Phone";

/// A box with the client's caption, which is also that of every box that is given none.
void ShowMessageBox(QWidget* owner, const QString& text, QMessageBox::Icon icon = QMessageBox::Information);

/// True for OK. The dialog blocks only the window that owns it, so that a call can be answered meanwhile.
bool RunModal(QDialog& dialog);

struct MenuItem
{
    QString text;
    std::function<void()> run;
};

/// Opens a context menu at the mouse pointer and returns at once.
void PopUpMenu(QWidget& owner, const std::vector<MenuItem>& items);

} // namespace velmora::phone
