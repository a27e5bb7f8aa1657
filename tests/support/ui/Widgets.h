#pragma once

#include <QWidget>

#include <stdexcept>

// Driving real widgets. Window tests run on Qt's offscreen platform unless VELMORA_TEST_PLATFORM names another.
namespace velmora::test {

/// The child with this object name; throws when there is none.
template <typename T>
T& Find(const QObject& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    if (!child)
        throw std::runtime_error("no child named " + name.toStdString());
    return *child;
}

/// Clicks the button with this object name or this text; throws when there is none, or when it is disabled.
void Click(QWidget& parent, const QString& nameOrText);
/// Replaces the text of the line edit with this object name, as typing would.
void Type(QWidget& parent, const QString& name, const QString& text);
/// Picks an item of the combo box with this object name, as the user would.
void Choose(QWidget& parent, const QString& name, const QString& item);

/// Saves a picture of the window as NAME.png in the folder VELMORA_SCREENSHOTS, when that is set.
void SaveScreenshot(QWidget& window, const QString& name);

} // namespace velmora::test
