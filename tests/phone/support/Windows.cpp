#include "phone/support/Windows.h"

#include "support/Support.h"
#include "support/ui/Widgets.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

namespace velmora::test {

QStringList ColumnTexts(const QAbstractItemView& view, const QString& heading)
{
    const QAbstractItemModel& model = *view.model();
    for (int column = 0; column < model.columnCount(); ++column)
    {
        if (model.headerData(column, Qt::Horizontal).toString() != heading)
            continue;
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, column).data().toString();
        return texts;
    }
    throw std::runtime_error("no column " + heading.toStdString());
}

QColor RowColour(const QAbstractItemView& view, int row, Qt::ItemDataRole role)
{
    return view.model()->index(row, 0).data(role).value<QColor>();
}

void DoubleClickRow(QAbstractItemView& view, int row)
{
    const QPoint point = view.visualRect(view.model()->index(row, 0)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
}

void ChooseFromMenu(QAbstractItemView& view, int row, const QString& text)
{
    if (row >= 0)
        view.setCurrentIndex(view.model()->index(row, 0));
    emit view.customContextMenuRequested({});
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    for (QAction* action : menu ? menu->actions() : QList<QAction*>())
    {
        if (action->text() == text)
        {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    throw std::runtime_error("no menu item " + text.toStdString());
}

void Trigger(QWidget& window, const QString& text)
{
    for (QAction* action : window.findChildren<QAction*>())
    {
        if (action->text() == text && WaitUntil([action] { return action->isEnabled(); }))
        {
            action->trigger();
            return;
        }
    }
    throw std::runtime_error("no enabled command " + text.toStdString());
}

void ShowPage(QWidget& frame, const QString& title)
{
    auto& pages = Find<QTabWidget>(frame, "pages");
    for (int index = 0; index < pages.count(); ++index)
    {
        if (pages.tabText(index) == title)
            pages.setCurrentIndex(index);
    }
}

} // namespace velmora::test
