#pragma once

#include <QWidget>

class QMenu;

namespace velmora::console {

/// A menu's items as a column of buttons, for a desktop without a tray.
class MenuButtons : public QWidget
{
public:
    MenuButtons(const QMenu& menu, QWidget* parent);

    /// After items have come or gone; the buttons follow their enabling by themselves.
    void Rebuild();

private:
    QWidget* MakeItem(QAction& action);

    const QMenu& m_menu;
};

} // namespace velmora::console
