#include "console/ui/MenuButtons.h"

#include <QFrame>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace velmora::console {

MenuButtons::MenuButtons(const QMenu& menu, QWidget* parent)
    : QWidget(parent)
    , m_menu(menu)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(1);
    Rebuild();
}

void MenuButtons::Rebuild()
{
    // Later, as the click that has led here may be on one of them.
    for (QWidget* item : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    {
        item->hide();
        item->deleteLater();
    }
    for (QAction* action : m_menu.actions())
        layout()->addWidget(MakeItem(*action));
}

QWidget* MenuButtons::MakeItem(QAction& action)
{
    if (action.isSeparator())
    {
        auto* line = new QFrame;
        line->setFrameStyle(int(QFrame::HLine) | QFrame::Sunken);
        return line;
    }

    auto* button = new QToolButton;
    button->setDefaultAction(&action);
    button->setText(action.text());
    button->setToolTip({});
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace velmora::console
