#include "DeskTest.h"
#include "common/ui/ConfirmBox.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/DocumentFrame.h"
#include "desk/frame/ui/LinkActionDialog.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using namespace grid;
using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;
using testing::SizeIs;

class RefBooks : public DeskTest
{
protected:
    static void Select(QTreeWidgetItem& item) { item.treeWidget()->setCurrentItem(&item); }

    QTabWidget& Tabs() const { return Find<QTabWidget>(*Frame().Documents().ActiveDocument(), "details"); }
    CGridWindow& Tab(int index) const
    {
        Tabs().setCurrentIndex(index);
        return dynamic_cast<CGridWindow&>(*Tabs().currentWidget());
    }

    void DeleteCurrentRecord()
    {
        m_boxes.Answer(QMessageBox::Yes);
        Choose("Удалить запись");
        EXPECT_THAT(m_boxes.Take(), ElementsAre("Удалить выделенные строки?"));
    }

    /// Adds a record, changes it, runs `whileItExists` and deletes it.
    void Exercise(CGridWindow& window, const QString& gridName, const std::function<void()>& whileItExists)
    {
        SCOPED_TRACE(qPrintable(gridName));
        const QString table = Stored("SELECT [DbTableName] FROM [md_table] WHERE [Name] = '" + gridName + "'");
        const DbRecordset field = FirstPlainField(window, gridName);
        const QString title = field.GetString("DisplayName");
        const auto [first, second] = TwoValues(field);

        window.setFocus();
        Choose("Добавить запись");
        ASSERT_TRUE(GridSetFieldValueAsLong(window.Grid(), title, first));
        const QString stored = QString("SELECT [%1] FROM [%2] WHERE [Id] = %3")
                                   .arg(field.GetString("Name"), table)
                                   .arg(window.CurrentRecordId());
        EXPECT_EQ(Stored(stored), QString::number(first));

        ASSERT_TRUE(GridSetFieldValueAsLong(window.Grid(), title, second));
        Choose("Обновить");
        EXPECT_EQ(Stored(stored), QString::number(second));
        EXPECT_THAT(Column(window, "Id"), Contains(QString::number(window.CurrentRecordId())));

        whileItExists();
        window.setFocus();
        DeleteCurrentRecord();
        EXPECT_EQ(Stored(stored), "");
    }

private:
    std::pair<int, int> TwoValues(const DbRecordset& field) const
    {
        if (field.IsNull("Lookup"))
            return {77, 78};
        const DbRecordset keys =
            Db().OpenRecordset("SELECT MIN([Id]), MAX([Id]) FROM (" + field.GetString("Lookup") + ") choices");
        return {keys.GetInt(0), keys.GetInt(1)};
    }

    DbRecordset FirstPlainField(const CGridWindow& window, const QString& gridName) const
    {
        for (int column = 2;; ++column)
        {
            DbRecordset field =
                Db().OpenRecordset("SELECT * FROM [md_field] WHERE [TableName] = @Grid AND [DisplayName] = @Title",
                                   {{"@Grid", gridName}, {"@Title", GridGetTextRowCol(window.Grid(), 0, column)}});
            if (field.GetBool("Visible") && field.IsNull("Control"))
                return field;
        }
    }
};
VLM_ON_BOTH_ENGINES(RefBooks);

TEST_P(RefBooks, EveryBookAndTabTakesANewRowAnEditAndADeletion)
{
    Start();
    TreeItem("Зоны и тарифы").setExpanded(true);
    QTreeWidgetItem& carrier = TreeItem("Ростелеком");
    carrier.setExpanded(true);

    for (const DbRecordset& node :
         Db().OpenRecordset("SELECT * FROM [md_tree] WHERE [TreeName] = 'PbxRefbook' AND [ShowDocument] = 1"))
    {
        const QString master = node.GetString("MasterTable");
        Select(master == "tree_operator_zones" ? carrier
               : master == "tree_zone_codes"   ? *carrier.child(0)
                                               : TreeItem(node.GetString("Name")));
        SaveScreenshot(Frame(), "desk-book-" + master);
        if (GridIsReadOnly(MainGrid().Grid()))
            continue;

        const QStringList details = node.GetString("DetailTable").remove("dummy").split(", ", Qt::SkipEmptyParts);
        ASSERT_EQ(Tabs().count(), details.size());
        EXPECT_EQ(Tabs().isHidden(), details.isEmpty());
        Exercise(MainGrid(), master, [&] {
            for (int i = 0; i < details.size(); ++i)
                Exercise(Tab(i), details[i], [&] { EXPECT_EQ(Column(Tab(i), "Id").size(), 1); });
        });
    }
}

TEST_P(RefBooks, DeletingACarrierMovesItsTrunksToTheDefaultOne)
{
    Db().Run("UPDATE [trunk] SET [OperatorId] = 2");
    Start();
    Select(TreeItem("Операторы"));
    GoTo(MainGrid(), "Наименование", "Укртелеком");

    OnDialog<CLinkActionDialog>([](CLinkActionDialog& dialog) {
        EXPECT_EQ(Find<QLabel>(dialog, "question").text(),
                  "Для оператора \"Укртелеком\" есть связанные записи в таблице \"Транки\".\nВыберите действие:");
        Click(dialog, "release");
        SaveScreenshot(dialog, "desk-link-action");
        Click(dialog, "OK");
    });
    OnDialog<CConfirmBox>([](CConfirmBox& box) { Click(box, "Да"); });
    DeleteCurrentRecord();

    EXPECT_THAT(Column(MainGrid(), "Наименование"), Not(Contains("Укртелеком")));
    EXPECT_EQ(Stored("SELECT MIN([OperatorId]), MAX([OperatorId]) FROM [trunk]"), "1|1");
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM [zone_tariff] WHERE [ZoneId] BETWEEN 6 AND 10"), "0");
}

TEST_P(RefBooks, ThereIsAlwaysOneDefaultRow)
{
    Start();
    Select(TreeItem("Валюты"));
    GoTo(MainGrid(), "Код", "USD");
    for (const int flag : {1, 0})
    {
        GridSetFieldValueAsLong(MainGrid().Grid(), "По умолчанию", flag);
        GoTo(MainGrid(), "Код", "RUR");
        GridSetFieldValueAsString(MainGrid().Grid(), "Примечание", QString::number(flag));
        GoTo(MainGrid(), "Код", "USD");
        EXPECT_EQ(Stored("SELECT COUNT(*), MIN([Code]) FROM [currency] WHERE [Default] = 1"), "1|USD");
    }
}

TEST_P(RefBooks, TheFullCodeFollowsItsParts)
{
    Start();
    Select(TreeItem("Телефонные коды"));
    GoTo(MainGrid(), "Полный код", "7812");
    GridSetFieldValueAsString(MainGrid().Grid(), "Код района", "99");
    EXPECT_EQ(GridGetFieldValueAsString(MainGrid().Grid(), "Full_code"), "781299");
}

TEST_P(RefBooks, EditingAUserKeepsThePasswordWhichIsNeverShown)
{
    const QString password = Stored("SELECT [Password] FROM [user]");
    Start();
    Select(TreeItem("Пользователи"));
    GridSetFieldValueAsString(MainGrid().Grid(), "Имя", "Главный");

    EXPECT_EQ(Stored("SELECT [Name], [Password] FROM [user]"), "Главный|" + password);
    EXPECT_EQ(Stored("SELECT [Name] FROM [md_table] WHERE [SelectQuery] LIKE '%Password%' OR [SelectQuery] LIKE '%*%'"),
              "");
}

TEST_P(RefBooks, ARecordThatCannotBeSavedKeepsItsBookOpen)
{
    Start();
    Select(TreeItem("Операторы"));
    GoTo(MainGrid(), "Наименование", "Укртелеком");
    const int row = Column(MainGrid(), "Наименование").indexOf("Укртелеком") + 1;
    GridSetTextRowCol(MainGrid().Grid(), row, 2, "Ростелеком");

    Select(TreeItem("Отделы"));
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_THAT(TreeItem("Отделы").treeWidget()->selectedItems(), ElementsAre(&TreeItem("Операторы")));

    Choose("Отменить ввод");
    Select(TreeItem("Отделы"));
    EXPECT_EQ(GridGetDisplayName(MainGrid().Grid()), "Отделы");
}

TEST_P(RefBooks, ABookWhoseGridCannotBeSetUpShowsNoTabs)
{
    Start();
    Select(TreeItem("Абоненты"));
    EXPECT_TRUE(Tabs().isVisibleTo(Tabs().window()));
    Db().Run("UPDATE [md_table] SET [SelectQuery] = 'SELECT [NoSuchColumn] FROM [abonent]' WHERE [Name] = 'abonent'");

    Select(TreeItem("Отделы"));
    Select(TreeItem("Абоненты"));
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));
    EXPECT_FALSE(Tabs().isVisibleTo(Tabs().window()));
}

TEST_P(RefBooks, QueryItemsFollowTheDatabaseAndShareOneTabUnlessAskedForAnother)
{
    Start();
    QTreeWidgetItem& zones = TreeItem("Зоны и тарифы");
    zones.setExpanded(true);
    Select(TreeItem("Ростелеком"));
    GoTo(MainGrid(), "Наименование", "Мобильные (пример)");
    EXPECT_THAT(Column(Tab(1), "Полный код"), ElementsAre("79"));
    Select(TreeItem("Укртелеком"));
    GoTo(MainGrid(), "Наименование", "Междугородные (пример)");
    EXPECT_THAT(Column(Tab(1), "Полный код"), ElementsAre("380"));

    Db().Run("INSERT INTO [operator] ([Name]) VALUES ('Новый')");
    zones.setExpanded(false);
    zones.setExpanded(true);
    TreeItem("Новый").setExpanded(true);
    EXPECT_EQ(TreeItem("Новый").child(0)->text(0), "<нет данных>");

    QTreeWidget& tree = *zones.treeWidget();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, tree.visualItemRect(&TreeItem("Отделы")).center(), {});
    QApplication::sendEvent(tree.viewport(), &rightClick);
    tree.findChild<QMenu*>()->actions().first()->trigger();
    Frame().OpenDocument("Нечто", {});
    EXPECT_EQ(Frame().Documents().ActiveDocument()->windowTitle(), "Справочник: Отделы");
    EXPECT_EQ(Frame().Documents().subWindowList().size(), 3);
}

} // namespace
} // namespace velmora::desk
