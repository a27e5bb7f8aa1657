#include "GridFixture.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "support/ui/Widgets.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

namespace velmora::grid {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Editing : public GridFixture
{
protected:
    static constexpr int DeskName = 2;
    static constexpr const char* Names = "SELECT [Name] FROM [office] ORDER BY [Id]";
};
VLM_ON_BOTH_ENGINES(Editing);

TEST_P(Editing, DatabaseAndGridAgreeAfterAddingSortingEditingAndDeleting)
{
    COGGrid* offices = Open("office", {DbValue(), 75});
    COGGrid* desks = Open("desk", {}, offices);
    EXPECT_EQ(GridGetDisplayName(offices), "Офисы");
    EXPECT_EQ(GridGetColCount(offices), 7) << "only what the select gives";
    EXPECT_EQ(Shown(desks, DeskName), "Касса|");

    // Going to the detail saves the new master, whose id the detail then takes.
    GridDoCommand(offices, GridCommand::AddRecord);
    TypeText("Брянск");
    Click(desks, 0, DeskName);
    TypeText("Приемная");
    test::SaveScreenshot(m_window, "grid-editing");
    Click(offices, 0, Name);
    EXPECT_EQ(Stored("SELECT [Name] FROM [desk] WHERE [OfficeId] = 4"), "Приемная");
    EXPECT_EQ(
        Stored("SELECT [Id] FROM [office] WHERE [KindId] = 2 AND [Cost] = 0.5 AND [Duration] = 75 AND [Active] = 1"),
        "4");

    // The record that is being edited stays under the cursor through a sort.
    TypeText(" Торжок ");
    GridDoCommand(offices, GridCommand::SortAscending);
    EXPECT_EQ(Shown(offices, Name), "азов|Брянск|Москва|Торжок|");
    EXPECT_EQ(m_host.currentId, 1);
    EXPECT_EQ(Shown(desks, DeskName), "Касса|");
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    TypeText("7.125");
    Press(Qt::Key_Up);
    EXPECT_EQ(Stored("SELECT [Cost] FROM [office] ORDER BY [Id]"), "7,125|9||0,5");
    EXPECT_EQ(m_host.currentId, 3);

    m_host.refusals[4] = DeleteOutcome::Kept;
    Click(offices, 0, Name);
    Click(offices, 2, Name, Qt::ShiftModifier);
    m_boxes.Answer(QMessageBox::Yes);
    EXPECT_TRUE(GridDoCommand(offices, GridCommand::DeleteRecords));
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Удалить выделенные строки?"));
    EXPECT_THAT(m_host.events, ElementsAre("begin office", "delete 3", "delete 4", "delete 2", "end"));
    EXPECT_EQ(Shown(offices, Name), "Брянск|Торжок|");
    EXPECT_EQ(m_host.currentId, GridGetFieldValueAsLong(offices, "Id"));

    EXPECT_EQ(Shown(Open("office"), Name), "Торжок|Брянск|");
    EXPECT_EQ(Stored("SELECT [Secret] FROM [office] WHERE [Id] = 1"), "s");
}

TEST_P(Editing, UnreadableInputIsRefusedWithItsReason)
{
    COGGrid* grid = Open("office");
    for (const auto& [column, text] :
         {std::pair{Cost, "12р"}, {Cost, "12р"}, {Duration, "полчаса"}, {Opened, "31.02.2026"}})
    {
        Click(grid, 0, Name);
        Click(grid, 0, column);
        TypeText(text);
        Press(Qt::Key_Down);
        const QStringList shown = m_boxes.Take();
        ASSERT_THAT(shown, SizeIs(1)) << text;
        EXPECT_TRUE(shown[0].contains(text)) << shown[0];
        EXPECT_EQ(m_host.currentId, 1);
        EXPECT_FALSE(GridQueryCommandStatus(grid, GridCommand::SaveRecord));
    }
    EXPECT_EQ(Stored("SELECT [Id] FROM [office] WHERE [Cost] = 120.5 AND [Duration] = 90 AND [Opened] = '2026-03-01'"),
              "1");
}

TEST_P(Editing, FailedUpdateHoldsTheCursorUntilItIsUndone)
{
    test::FakeClock clock;
    COGGrid* grid = Open("office");
    Click(grid, 0, Name);
    TypeText("Москва");
    EXPECT_TRUE(GridQueryCommandStatus(grid, GridCommand::Undo));
    Click(grid, 2, Name);
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_EQ(m_host.currentId, 1);
    EXPECT_THAT(grid->SelectedRows(), ElementsAre(0));

    EXPECT_FALSE(GridSaveParam(grid));
    EXPECT_THAT(m_boxes.Take(), IsEmpty()) << "the same text within ten seconds";
    clock.Advance(11s);
    EXPECT_FALSE(GridDoCommand(grid, GridCommand::Refresh));
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));

    EXPECT_TRUE(GridDoCommand(grid, GridCommand::Undo));
    EXPECT_EQ(Shown(grid, Name), "Тверь|азов|Москва|");
    EXPECT_EQ(Stored(Names), "Тверь|азов|Москва");
}

TEST_P(Editing, NewRecordThatCantBeStoredIsDroppedWhole)
{
    COGGrid* offices = Open("office");
    COGGrid* desks = Open("desk", {}, offices);

    GridSetTextRowCol(offices, 4, Name + 1, "Москва");
    EXPECT_EQ(GridGetRowCount(offices), 5);
    EXPECT_FALSE(GridPostChanges(offices));
    EXPECT_EQ(Shown(offices, Name), "Тверь|азов|Москва|");
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));

    GridSetTextRowCol(desks, 1, DeskName + 1, "Ничей");
    EXPECT_FALSE(GridPostChanges(desks));
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Сначала выберите запись в главной таблице."));
    EXPECT_EQ(Stored("SELECT count(*) FROM [desk]"), "2");
}

TEST_P(Editing, RecordThatCantBeReadBackIsNotStored)
{
    Db().Run("UPDATE [md_table] SET [RefreshQuery] = 'SELECT * FROM [office] WHERE -[Id] =' WHERE [Name] = 'office'");
    COGGrid* grid = Open("office");
    GridSetTextRowCol(grid, 4, Name + 1, "Брянск");
    EXPECT_FALSE(GridPostChanges(grid));
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_EQ(Stored(Names), "Тверь|азов|Москва");
}

TEST_P(Editing, ListsCalendarsAndCheckBoxesStoreTheirValues)
{
    COGGrid* grid = Open("office");
    Click(grid, 0, KindId);
    GridDoCommand(grid, GridCommand::EditRecord);
    TypeText("м");
    test::SaveScreenshot(m_window, "grid-list-editor");
    Press(Qt::Key_Return);

    Click(grid, 0, Opened);
    Press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_TRUE(editor);
    editor->actions().first()->trigger();
    test::SaveScreenshot(m_window, "grid-date-editor");
    test::SaveScreenshot(*editor->findChild<QCalendarWidget*>(), "grid-calendar");
    emit editor->findChild<QCalendarWidget*>()->clicked(QDate(2026, 12, 26));

    Click(grid, 0, Active);
    Click(grid, 1, Active);
    Press(Qt::Key_Escape);
    EXPECT_TRUE(GridPostChanges(grid));
    EXPECT_EQ(Stored("SELECT [Id] FROM [office] WHERE [KindId] = 2 AND [Opened] = '2026-12-26'"), "1");
    EXPECT_EQ(Stored("SELECT [Active] FROM [office] ORDER BY [Id]"), "0|0|1");

    EXPECT_TRUE(GridSetFieldValueAsLong(grid, "Вид", 1));
    EXPECT_FALSE(GridSetFieldValueAsString(grid, "Нет такой", "1"));
    EXPECT_EQ(Shown(grid, KindId), "Магазин|Склад||Магазин");
}

TEST_P(Editing, DeviceColumnsOfferTheRecordTemplates)
{
    for (const char* file : {"A[1].ini", "A[2.1].ini", "B.ini"})
        test::WriteFile(Installation().DataDir() + "config/Завод/" + file, "");
    Db().Run("INSERT INTO [md_table] ([Name], [SelectQuery]) VALUES ('devices', @Select)",
             {{"@Select",
               "SELECT 1 AS [Id], 'Завод' AS [DeviceVendorName], 'A' AS [DeviceModelName], '' AS [DeviceVersion]"}});
    COGGrid* grid = Open("devices");

    const auto offered = [&](int column) {
        grid->MoveTo(0, column);
        GridDoCommand(grid, GridCommand::EditRecord);
        const auto& list = dynamic_cast<QComboBox&>(*grid->indexWidget(grid->currentIndex()));
        QStringList items;
        for (int item = 0; item < list.count(); ++item)
            items << list.itemText(item);
        return items;
    };
    EXPECT_TRUE(offered(1).contains("Завод"));
    EXPECT_THAT(offered(2), ElementsAre("A", "B"));
    EXPECT_THAT(offered(3), ElementsAre("...", "1", "2.1"));
}

TEST_P(Editing, PasteSavesRecordByRecordUpToTheFirstBadOne)
{
    COGGrid* grid = Open("office");
    QGuiApplication::clipboard()->setText("Орел\tсклад\t1 200,5\r\nКурск\t\t3\r\nЛипецк\tЗавод\t4\r\nПенза\t\t5\r\n");
    Click(grid, 2, Name);
    EXPECT_FALSE(GridDoCommand(grid, GridCommand::Paste));
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_EQ(Stored(Names), "Тверь|азов|Орел|Курск");
    EXPECT_EQ(Shown(grid, Name), "Тверь|азов|Орел|Курск|");

    Click(grid, 2, KindId);
    Click(grid, 3, Cost, Qt::ShiftModifier);
    m_boxes.Answer(QMessageBox::Yes);
    Press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Склад\t1200,50\n\t3,00");
    EXPECT_EQ(Stored("SELECT [Cost] FROM [office] ORDER BY [Id]"), "120,5|9||");
}

TEST_P(Editing, DeletionEndsAtAStopAndRefusesColumnsAndTheEmptyRow)
{
    COGGrid* grid = Open("office");
    grid->selectAll();
    EXPECT_FALSE(GridDoCommand(grid, GridCommand::DeleteRecords));
    GridDoCommand(grid, GridCommand::LastRecord);
    EXPECT_FALSE(GridDoCommand(grid, GridCommand::DeleteRecords));
    EXPECT_EQ(m_boxes.Take(), QStringList(2, "Выбран неправильный диапазон ячеек."));

    // The changes of a record that is to go are not written, so these need not be valid.
    m_host.refusals[2] = DeleteOutcome::Stop;
    Click(grid, 0, Name);
    Click(grid, 2, Name, Qt::ShiftModifier);
    TypeText("Тверь");
    m_boxes.Answer(QMessageBox::Yes);
    GridDoCommand(grid, GridCommand::DeleteRecords);
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_THAT(m_host.events, ElementsAre("begin office", "delete 3", "delete 2", "end"));
    EXPECT_EQ(Shown(grid, Name), "Тверь|азов|");
}

} // namespace
} // namespace velmora::grid
