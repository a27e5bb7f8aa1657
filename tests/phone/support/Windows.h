#pragma once

#include <QApplication>
#include <QColor>
#include <QStringList>

#include <vector>

class QAbstractItemView;

// Driving the client's lists and menus.
namespace velmora::test {

/// The texts of a column, by its heading, from the top down.
QStringList ColumnTexts(const QAbstractItemView& view, const QString& heading);
QColor RowColour(const QAbstractItemView& view, int row, Qt::ItemDataRole role = Qt::BackgroundRole);
void DoubleClickRow(QAbstractItemView& view, int row);
/// Selects the row, unless it is -1, and picks an item of the list's context menu.
void ChooseFromMenu(QAbstractItemView& view, int row, const QString& text);
/// Runs the menu item or the tool button with this text, once it is enabled.
void Trigger(QWidget& window, const QString& text);
void ShowPage(QWidget& frame, const QString& title);

/// The top-level windows of a class that are shown now.
template <typename T>
std::vector<T*> ShownWindows()
{
    std::vector<T*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
    {
        if (auto* window = qobject_cast<T*>(widget); window && window->isVisible())
            windows.push_back(window);
    }
    return windows;
}

} // namespace velmora::test
