#include "desk/filter/ui/FilterPane.h"

#include "common/ui/CheckListView.h"
#include "common/ui/PeriodDialog.h"
#include "desk/SampleCalls.h"
#include "desk/filter/ui/FilterDialog.h"
#include "desk/filter/ui/SaveFilterDialog.h"
#include "desk/query/CallQuery.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/VLMUser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using namespace test;
using testing::ElementsAre;

void Tick(QWidget& window, const char* name, bool ticked = true)
{
    Find<QCheckBox>(window, name).setChecked(ticked);
}

class FilterPane : public DatabaseTest
{
protected:
    FilterPane()
    {
        AddSampleCalls(Db());
        Start("admin", TestInstallation::AdminPassword);
    }

    /// As a new run of the program would, with the same profile.
    void Start(const QString& login, const QString& password)
    {
        m_pane.reset();
        m_user.Init(Db(), login, password);
        m_query = std::make_unique<CCallQuery>("pbx_call");
        m_pane = std::make_unique<CFilterPane>(*m_query, m_profile, m_user, 1, PbxFilterPages);
        m_pane->show();
        const auto requery = [this] { m_calls = Integers(Db(), m_query->GetSelectSql()); };
        QObject::connect(m_query.get(), &CCallQuery::QueryChanged, requery);
        requery();
    }

    QComboBox& List(const char* name) { return Find<QComboBox>(*m_pane, name); }
    QString Description() { return Find<QPlainTextEdit>(*m_pane, "description").toPlainText(); }

    CFilterDialog& OpenDialog()
    {
        Click(*m_pane, "Показать");
        return *m_pane->findChild<CFilterDialog*>();
    }

    /// Opens the branch anew and selects its first filter.
    QString SelectSavedFilter(int branchIndex)
    {
        auto& tree = Find<QTreeWidget>(*m_pane, "savedFilters");
        QTreeWidgetItem* branch = tree.topLevelItem(branchIndex);
        branch->setExpanded(false);
        branch->setExpanded(true);
        tree.setCurrentItem(branch->child(0));
        return branch->child(0)->text(0);
    }

    void SaveFilter(const QString& name, bool shared)
    {
        OnDialog<CSaveFilterDialog>([=](QDialog& dialog) {
            Find<QComboBox>(dialog, "name").setEditText(name);
            Tick(dialog, "shared", shared);
            SaveScreenshot(dialog, "filter-save");
            Click(dialog, "OK");
        });
        Click(*m_pane, "Сохранить");
    }

    FakeClock m_clock{At("2024-03-03 19:00:00")};
    MessageBoxes m_boxes;
    VLMProfile m_profile;
    VLMUser m_user;
    std::unique_ptr<CCallQuery> m_query;
    std::unique_ptr<CFilterPane> m_pane;
    /// What the listeners last saw.
    QList<int> m_calls;
};
VLM_ON_BOTH_ENGINES(FilterPane);

TEST_P(FilterPane, AppliesTheQuickFilterAndRestoresItAtTheNextStart)
{
    Choose(*m_pane, "period", "Прошлый месяц");
    Choose(*m_pane, "enterprise", "Завод");
    EXPECT_EQ(List("department").count(), 3);
    EXPECT_EQ(List("abonent").count(), 3);
    Choose(*m_pane, "department", "Склад");
    EXPECT_EQ(List("abonent").count(), 2);
    EXPECT_EQ(m_calls.size(), 5);
    Click(*m_pane, "Применить");
    EXPECT_THAT(m_calls, ElementsAre(3));

    Choose(*m_pane, "department", "Продажи");
    Start("admin", TestInstallation::AdminPassword);
    EXPECT_EQ(List("department").currentText(), "Склад");
    EXPECT_EQ(Description(), "Период: 01.02.2024 - 29.02.2024\nПредприятие: Завод\nОтдел: Склад");

    Choose(*m_pane, "enterprise", "");
    QTest::keyClicks(&List("year"), "20x235");
    QTest::keyClick(&List("year"), Qt::Key_Return);
    EXPECT_THAT(m_calls, ElementsAre(1));
    EXPECT_EQ(List("period").currentText(), "");

    Choose(*m_pane, "period", "Сегодня");
    Click(*m_pane, "Применить");
    EXPECT_THAT(m_calls, ElementsAre(5));
}

TEST_P(FilterPane, AsksForTheUsersOwnPeriodUntilItMakesSense)
{
    Choose(*m_pane, "month", "Март");
    OnDialog<CPeriodDialog>([](QDialog& dialog) { Tick(dialog, "hasTimeFrom"); });
    Choose(*m_pane, "period", "Другой период...");
    EXPECT_EQ(List("month").currentText(), "Март");

    OnDialog<CPeriodDialog>([](QDialog& dialog) {
        const auto tryWith = [&](const char* box, bool ticked) {
            Tick(dialog, box, ticked);
            Click(dialog, "OK");
        };
        EXPECT_FALSE(Find<QTimeEdit>(dialog, "timeFrom").isEnabled());
        Find<QDateEdit>(dialog, "lastDay").setDate({2024, 3, 1});
        tryWith("hasTimeFrom", true);
        tryWith("hasTimeTo", true);
        Tick(dialog, "linked");
        tryWith("hasFirstDay", false);
        tryWith("hasLastDay", false);
        Find<QTimeEdit>(dialog, "timeFrom").setTime({9, 0});
        Tick(dialog, "linked", false);
        SaveScreenshot(dialog, "filter-period");
        tryWith("hasLastDay", true);
    });
    Choose(*m_pane, "period", "Другой период...");
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Дата начала периода должна быть меньше даты окончания периода.",
                                            "Время начала периода должно быть меньше времени окончания периода.",
                                            "Не задана дата начала периода.", "Не задана дата окончания периода."));
    Click(*m_pane, "Применить");
    EXPECT_THAT(m_calls, ElementsAre(4, 1));
    EXPECT_EQ(Description(), "Период: по 01.03.2024\nВремя: 09:00:00 - 19:00:00");
}

TEST_P(FilterPane, AppliesTheTickedCriteriaOfTheDialog)
{
    CFilterDialog& dialog = OpenDialog();
    Click(dialog, "Применить");
    EXPECT_EQ(Description(), "Все записи");

    auto& directions = Find<CCheckListView>(dialog, "directions");
    directions.setCurrentRow(0);
    Click(dialog, "allDirections");
    QTest::keyClick(&directions, Qt::Key_Space);
    EXPECT_THAT(directions.CheckedIds(), ElementsAre());
    directions.SetCheckedIds({1, 2});

    for (const char* box : {"use_cost", "use_ext", "use_trunkGroup", "usePhone", "useCity", "useCompany", "useList"})
        Tick(dialog, box);
    Type(dialog, "cost", "2,5");
    Find<QComboBox>(dialog, "ext").setEditText("101, 102");
    Find<QLineEdit>(dialog, "note").setText("not ticked");
    Type(dialog, "phone", "111");
    Type(dialog, "cityName", "Иркутск");
    Choose(dialog, "company", "ООО Ромашка");
    EXPECT_EQ(Find<QComboBox>(dialog, "contact").count(), 2);
    Click(dialog, "Применить");
    EXPECT_THAT(m_calls, ElementsAre(1));
    EXPECT_EQ(Description(), "Направление: Входящий, Исходящий\nСтоимость: >= 2,50\nExt: 101, 102\n"
                             "Транк группа: Городские\nТелефон: содержит '111'\nНазвание города: Иркутск\n"
                             "Компания: ООО Ромашка\nСписок: Важные");

    auto& pages = Find<QTabWidget>(dialog, "pages");
    for (int page = 0; page < pages.count(); ++page)
    {
        pages.setCurrentIndex(page);
        SaveScreenshot(dialog, QString("filter-page-%1").arg(page));
    }

    Click(*m_pane, "Снять");
    EXPECT_EQ(m_calls.size(), 5);
    Click(dialog, "Закрыть");
    EXPECT_EQ(m_calls.size(), 5);
    Click(OpenDialog(), "OK");
    EXPECT_THAT(m_calls, ElementsAre(1));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(FilterPane, AppliesNothingWhileATickedDurationIsEmpty)
{
    CFilterDialog& dialog = OpenDialog();
    Tick(dialog, "use_device");
    Choose(dialog, "device", "АТС филиала");
    Tick(dialog, "use_duration");
    Find<QLineEdit>(dialog, "duration").clear();
    Click(dialog, "OK");
    EXPECT_EQ(m_query->GetDescription(), "Все записи");
    EXPECT_TRUE(Find<QLineEdit>(dialog, "duration").isVisible());

    Tick(dialog, "use_duration", false);
    Click(dialog, "OK");
    EXPECT_THAT(m_calls, ElementsAre(4));
}

TEST_P(FilterPane, SavesLoadsAndDeletesFilters)
{
    Choose(*m_pane, "department", "Склад");
    Click(*m_pane, "Применить");
    SaveFilter("Расходы", true);
    Choose(*m_pane, "enterprise", "Филиал");
    Choose(*m_pane, "abonent", "Власов");
    Click(*m_pane, "Применить");
    m_boxes.Answer(QMessageBox::No);
    SaveFilter("Расходы", false);
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Фильтр с таким именем уже существует. Перезаписать?"));

    EXPECT_EQ(SelectSavedFilter(1), "<нет фильтров>");
    Click(*m_pane, "Загрузить");
    EXPECT_THAT(m_calls, ElementsAre(4));
    EXPECT_EQ(SelectSavedFilter(0), "Расходы");
    Click(*m_pane, "Загрузить");
    SaveScreenshot(*m_pane, "filter-pane");
    // The lists show the loaded filter, so applying them changes nothing.
    Click(*m_pane, "Применить");
    EXPECT_THAT(m_calls, ElementsAre(3));

    m_boxes.Answer(QMessageBox::Yes);
    Click(*m_pane, "Удалить");
    const QTreeWidgetItem* shared = Find<QTreeWidget>(*m_pane, "savedFilters").topLevelItem(0);
    ASSERT_EQ(shared->childCount(), 1);
    EXPECT_EQ(shared->child(0)->text(0), "<нет фильтров>");
    EXPECT_EQ(SelectSavedFilter(0), "<нет фильтров>");
}

TEST_P(FilterPane, KeepsARestrictedUserInTheirDepartment)
{
    Choose(*m_pane, "department", "Склад");
    Click(*m_pane, "Применить");
    SaveFilter("Склад", true);
    const int userId = Installation().AddUser("seller", "secret");
    Db().Run("UPDATE [user] SET [DepartmentId] = 110 WHERE [Id] = @Id", {{"@Id", userId}});

    Start("seller", "secret");
    EXPECT_THAT(m_calls, ElementsAre(2, 1));
    SelectSavedFilter(0);
    Click(*m_pane, "Загрузить");
    EXPECT_THAT(m_calls, ElementsAre(2, 1));

    Choose(*m_pane, "enterprise", "Завод");
    EXPECT_FALSE(List("department").isEnabled());
    EXPECT_EQ(List("department").currentText(), "Продажи");
    EXPECT_EQ(List("abonent").count(), 2);
}

} // namespace
} // namespace velmora::desk
