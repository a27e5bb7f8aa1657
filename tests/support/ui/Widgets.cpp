#include "support/ui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>

namespace velmora::test {

void Click(QWidget& parent, const QString& nameOrText)
{
    // Pages of one window may each have a button of that text: the one in sight is meant.
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : parent.findChildren<QAbstractButton*>())
    {
        const QString text = button->text().remove(u'&');
        const bool matches =
            button->objectName() == nameOrText || text == nameOrText || (nameOrText == "OK" && text == "ОК");
        if (matches && (!found || (!found->isVisibleTo(&parent) && button->isVisibleTo(&parent))))
            found = button;
    }
    if (!found || !found->isEnabled())
        throw std::runtime_error("no enabled button " + nameOrText.toStdString());
    found->click();
}

void Type(QWidget& parent, const QString& name, const QString& text)
{
    auto& edit = Find<QLineEdit>(parent, name);
    if (!edit.isEnabled() || edit.isReadOnly())
        throw std::runtime_error("nothing can be typed into " + name.toStdString());

    edit.selectAll();
    edit.del();
    for (const QChar letter : text)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, letter);
        QApplication::sendEvent(&edit, &press);
    }
}

void Choose(QWidget& parent, const QString& name, const QString& item)
{
    auto& list = Find<QComboBox>(parent, name);
    const int index = list.findText(item);
    if (index < 0 || !list.isEnabled())
        throw std::runtime_error("can't choose " + item.toStdString() + " in " + name.toStdString());
    list.setCurrentIndex(index);
    emit list.activated(index);
}

void SaveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    window.grab().save(folder + u'/' + name + ".png");
}

} // namespace velmora::test
