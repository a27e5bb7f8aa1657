#pragma once

#include <QDialog>
#include <QMessageBox>

#include <deque>
#include <functional>

namespace velmora::test {

/// Answers the message boxes that appear while it lives, and keeps their texts. Without a queued answer a box is
/// dismissed as Escape would. A box that appears while there is no MessageBoxes fails the test.
class MessageBoxes
{
public:
    MessageBoxes();
    ~MessageBoxes();
    Q_DISABLE_COPY_MOVE(MessageBoxes)

    /// Queues the answer to the next box that offers a choice.
    void Answer(QMessageBox::StandardButton button) { m_answers.push_back(button); }
    /// The texts shown since the last call.
    QStringList Take() { return std::exchange(m_texts, {}); }
    /// The captions of those boxes, since the last call.
    QStringList TakeCaptions() { return std::exchange(m_captions, {}); }
    /// Their icons, since the last call.
    QList<QMessageBox::Icon> TakeIcons() { return std::exchange(m_icons, {}); }

    /// Starts watching for message boxes and dialogs; the tests' main function calls it.
    static void WatchApplication();

private:
    friend class DialogWatcher;

    MessageBoxes* m_outer;
    std::deque<QMessageBox::StandardButton> m_answers;
    QStringList m_texts;
    QStringList m_captions;
    QList<QMessageBox::Icon> m_icons;
};

/// Runs `drive` on the next dialog that `accepts`, once it is shown. A modal dialog that is still open afterwards is
/// rejected. A dialog that never comes fails the test, and so does a modal one that nobody expects.
void ExpectDialog(std::function<bool(QDialog&)> accepts, std::function<void(QDialog&)> drive);

///     OnDialog<LoginDialog>([](LoginDialog& dialog) { Type(dialog, "login", "admin"); Click(dialog, "OK"); });
///     commandThatOpensIt();
template <typename T = QDialog>
void OnDialog(std::type_identity_t<std::function<void(T&)>> drive)
{
    ExpectDialog([](QObject& dialog) { return dynamic_cast<T*>(&dialog) != nullptr; },
                 [drive = std::move(drive)](QDialog& dialog) { drive(dynamic_cast<T&>(dialog)); });
}

/// Picks this path in the next file or folder dialog.
void ChooseFile(const QString& path);

} // namespace velmora::test
