#include "support/ui/Dialogs.h"

#include "common/Exception.h"
#include "common/ui/ColumnLayout.h"
#include "common/ui/ConfirmBox.h"
#include "common/ui/Messages.h"
#include "support/Printers.h"
#include "support/ui/Widgets.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velmora {

using namespace test;

TEST(ConfirmBox, AppliesOnlyAnAnswerToAll)
{
    for (const auto& [key, answer] :
         {std::pair{Qt::Key_Return, QMessageBox::No}, {Qt::Key_Escape, QMessageBox::Cancel}})
    {
        OnDialog([key = key](QDialog& dialog) {
            Click(dialog, "Применить ко всем");
            SaveScreenshot(dialog, "confirm");
            QTest::keyClick(&dialog, key);
        });
        CConfirmBox box(nullptr, "Удаление", "У записи есть связанные записи.\nУдалить их тоже?", QMessageBox::No);
        EXPECT_EQ(box.DoModal(), answer);
        EXPECT_EQ(box.GetApplyToAll(), answer == QMessageBox::No);
    }
}

TEST(Messages, ABoxWithoutACaptionTakesTheProgramsWhileTheSharedDialogsKeepTheirs)
{
    MessageBoxes boxes;
    SetDefaultCaption("Вельмора - Tesk Phone");
    ShowMessage(nullptr, "без заголовка");
    ShowMessage(nullptr, "окно входа", QMessageBox::Critical, ProductName);
    TryCommand(nullptr, [] { throw VLMCommonException("ошибка команды"); });
    TryCommand(
        nullptr, [] { throw VLMCommonException("ошибка модуля"); }, ProductName);
    SetDefaultCaption(ProductName);
    ShowMessage(nullptr, "снова по умолчанию");

    EXPECT_THAT(boxes.Take(), testing::ElementsAre("без заголовка", "окно входа", "ошибка команды", "ошибка модуля",
                                                   "снова по умолчанию"));
    EXPECT_THAT(boxes.TakeCaptions(), testing::ElementsAre("Вельмора - Tesk Phone", "Вельмора", "Вельмора - Tesk Phone",
                                                           "Вельмора", "Вельмора"));
}

TEST(ColumnLayout, ComesBackOnlyForTheSameColumns)
{
    QTreeWidget list;
    list.setColumnCount(3);
    list.header()->setStretchLastSection(false);
    const QString layout = "2,130#0,90#1,60";
    EXPECT_TRUE(RestoreColumnLayout(*list.header(), layout));
    EXPECT_FALSE(RestoreColumnLayout(*list.header(), "0,50#1,50"));
    EXPECT_EQ(SaveColumnLayout(*list.header()), layout);
}

} // namespace velmora
