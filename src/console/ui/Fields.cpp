#include "console/ui/Fields.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

#include <algorithm>

namespace velmora::console {

void ShowLimited(QLineEdit& edit, const QString& text, int limit)
{
    edit.setMaxLength(std::max(limit, int(text.size())));
    edit.setText(text);
}

void SelectOrAdd(QComboBox& list, const QString& text)
{
    if (!text.isEmpty() && list.findText(text) < 0)
        list.addItem(text);
    list.setCurrentIndex(list.findText(text));
}

void PointAt(QLineEdit& edit)
{
    QApplication::beep();
    edit.setFocus();
    edit.selectAll();
}

void AddDeviceToTitle(QWidget& window, const QString& deviceName)
{
    window.setWindowTitle(window.windowTitle() + " - " + deviceName);
}

void BrowseFolder(QLineEdit& edit, const QString& start)
{
    const QString folder = QFileDialog::getExistingDirectory(edit.window(), {}, start);
    if (!folder.isEmpty())
        edit.setText(folder);
}

} // namespace velmora::console
