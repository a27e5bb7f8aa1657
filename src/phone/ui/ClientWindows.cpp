#include "phone/ui/ClientWindows.h"

#include "common/ui/Messages.h"

#include <QMenu>

namespace velmora::phone {

void ShowMessageBox(QWidget* owner, const QString& text, QMessageBox::Icon icon)
{
    ShowMessage(owner, text, icon, ClientCaption);
}

bool RunModal(QDialog& dialog)
{
    if (dialog.parentWidget())
        dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec() == QDialog::Accepted;
}

void PopUpMenu(QWidget& owner, const std::vector<MenuItem>& items)
{
    auto* menu = new QMenu(&owner);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : items)
        menu->addAction(item.text, &owner, item.run);
    menu->popup(QCursor::pos());
}

} // namespace velmora::phone
