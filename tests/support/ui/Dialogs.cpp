#include "support/ui/Dialogs.h"

#include "support/Printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

namespace velmora::test {

namespace {

struct ExpectedDialog
{
    std::function<bool(QDialog&)> accepts;
    std::function<void(QDialog&)> drive;
};

MessageBoxes* currentBoxes = nullptr;
std::deque<ExpectedDialog> expectedDialogs;

class UnmetExpectations : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        EXPECT_TRUE(std::exchange(expectedDialogs, {}).empty()) << "an expected dialog never appeared";
    }
};

} // namespace

class DialogWatcher : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        if (auto* box = qobject_cast<QMessageBox*>(object))
            QTimer::singleShot(0, box, [box] { Answer(*box); });
        else if (auto* dialog = qobject_cast<QDialog*>(object))
            Meet(*dialog);
        return false;
    }

private:
    static void Answer(QMessageBox& box)
    {
        if (!currentBoxes)
        {
            ADD_FAILURE() << "unexpected message box: " << box.text();
            box.close();
            return;
        }

        currentBoxes->m_texts << box.text();
        currentBoxes->m_captions << box.windowTitle();
        currentBoxes->m_icons << box.icon();
        auto& answers = currentBoxes->m_answers;
        QAbstractButton* button = nullptr;
        if (box.buttons().size() > 1 && !answers.empty())
        {
            button = box.button(answers.front());
            answers.pop_front();
            EXPECT_TRUE(button) << "the queued answer is no button of: " << box.text();
        }
        if (button)
            button->click();
        else
            box.close();
    }

    static void Meet(QDialog& dialog)
    {
        const auto expected = std::ranges::find_if(expectedDialogs, [&](auto& each) { return each.accepts(dialog); });
        if (expected != expectedDialogs.end())
        {
            QTimer::singleShot(0, &dialog, [&dialog, drive = std::move(expected->drive)] { Drive(dialog, drive); });
            expectedDialogs.erase(expected);
        }
        else if (dialog.isModal() && !qobject_cast<QProgressDialog*>(&dialog))
        {
            ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle();
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        }
    }

    static void Drive(QDialog& dialog, const std::function<void(QDialog&)>& drive)
    {
        const QPointer<QDialog> alive(&dialog);
        try
        {
            drive(dialog);
        }
        catch (const std::exception& error)
        {
            ADD_FAILURE() << error.what();
        }
        if (alive && dialog.isVisible() && dialog.isModal())
            dialog.reject();
    }
};

MessageBoxes::MessageBoxes()
    : m_outer(std::exchange(currentBoxes, this))
{}

MessageBoxes::~MessageBoxes()
{
    currentBoxes = m_outer;
}

void MessageBoxes::WatchApplication()
{
    qApp->installEventFilter(new DialogWatcher(qApp));
    testing::UnitTest::GetInstance()->listeners().Append(new UnmetExpectations);
}

void ExpectDialog(std::function<bool(QDialog&)> accepts, std::function<void(QDialog&)> drive)
{
    expectedDialogs.push_back({std::move(accepts), std::move(drive)});
}

void ChooseFile(const QString& path)
{
    OnDialog<QFileDialog>([path](QFileDialog& dialog) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A file that the dialog has preselected would win over the typed name.
        dialog.findChild<QListView*>("listView")->clearSelection();
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog&>(dialog).accept();
    });
}

} // namespace velmora::test
