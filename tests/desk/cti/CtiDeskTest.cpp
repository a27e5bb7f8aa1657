#include "../report/ReportPane.h"
#include "desk/cti/ui/CtiDeskConfig.h"
#include "desk/filter/ui/FilterDialog.h"
#include "desk/filter/ui/FilterPane.h"
#include "desk/frame/DeskTest.h"
#include "desk/properties/ui/PropertyWindow.h"
#include "desk/report/ui/ReportView.h"
#include "phone/support/TestClient.h"
#include "phone/support/Windows.h"
#include "phone/ui/CtiClientFrame.h"
#include "platform/report/ui/ReportViewer.h"
#include "setup/schema/Schema.h"
#include "support/TelephonyServer.h"

#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

class CtiDesk : public DeskTest
{
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        m_config = CtiDeskConfig();
        Db().Run(R"(
            INSERT INTO [phonebook] ([Id], [Name]) VALUES (901, 'Орлов Олег'), (902, 'Соседов Семен');
            INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [City_code], [Phone])
            VALUES (901, '7', '812', '7770001'), (902, '7', '495', '7770002');
            INSERT INTO [cti_call] ([Id], [CallTime], [Ext], [TOrigin], [TReason], [TTrunk], [Ring], [Duration], [PhoneNumber])
            VALUES (901, '12:00:00', '201', 4, 256, 1, 20, 60, '7770001'), (902, '11:00:00', '202', 1, 1, 2, 20, 5, '7770002'),
                   (903, '10:00:00', '202', 4, 1, 1, 3, 0, '7770001');
            UPDATE [cti_call] SET [CallDate] = '2020-03-02', [CallCategoryId] = 3;
            UPDATE [cti_call] SET [TelCodeId] = (SELECT [Id] FROM [tel_code] WHERE [Full_code] = '7812') WHERE [Id] = 901)");
    }

    CFilterDialog& OpenFilter() const
    {
        Click(*Frame().findChild<CFilterPane*>(), "Показать");
        return *Frame().findChild<CFilterDialog*>();
    }

    /// A tab of the current call's properties.
    std::string Preview(int tab) const
    {
        Choose("Свойства");
        const auto& window = *Frame().findChild<CPropertyWindow*>();
        Find<QTabBar>(window, "tabs").setCurrentIndex(tab);
        return Find<QTextEdit>(window, "page").toPlainText().toStdString();
    }

    QTreeWidget& ReportTree() const { return Find<QTreeWidget>(Frame(), "CtiReport"); }
    /// The report as it is printed.
    std::string Printed(const QString& report)
    {
        return PrintedText(OpenReport(Frame(), ReportTree(), report), Installation().TempPath("report.pdf"));
    }

    /// The calls of 201 and 202 are the sales department's; 902 is moved to the store's 601.
    void GiveTheCallsSubscribers() const
    {
        Db().Run(
            "UPDATE [cti_call] SET [Ext] = '601' WHERE [Id] = 902;"
            "UPDATE [cti_call] SET [AbonentId] = (SELECT [AbonentId] FROM [ext] WHERE [ext].[Ext] = [cti_call].[Ext])");
    }

    static constexpr const char* Detail = "Детальный отчет по звонкам";
    static constexpr const char* Summary = "Сводный отчет по абонентам";
};
VLM_ON_BOTH_ENGINES(CtiDesk);

TEST_P(CtiDesk, ACodeEnteredDuringACallFindsThatCall)
{
    setup::Schema::CustomerPlugin().Apply(Db());
    {
        TelephonyServer server(Installation());
        server.Start();
        TestClient client(server.Port(), "101");
        phone::CtiClientFrame phone(client.callCenter, client.watchDog);
        phone.show();
        server.Exchange().CallFromOutside({.number = "88127770001"}, "101");
        ASSERT_TRUE(WaitUntil([&] { return server.Exchange().IsRinging("101"); }));
        server.Exchange().Answer("101");
        ASSERT_TRUE(WaitUntil([&] { return client.callCenter.GetCurrentCall() != nullptr; }));

        OnDialog([](QDialog& dialog) {
            Type(dialog, "code", "7801234567");
            test::Choose(dialog, "area", "Москва");
            dialog.accept();
        });
        Trigger(phone, "Добавить комментарий");
        Trigger(phone, "Завершить");
        ASSERT_TRUE(WaitUntil([this] { return Db().ScalarInt("SELECT COUNT(*) FROM [cti_call_vw]") == 1; }));
    }
    // How long it lasted depends on the machine. A second call with the same code still goes on.
    Db().Run("UPDATE [cti_call] SET [Duration] = 75 WHERE [Ext] = '101'");
    Db().Run("p_584093716_save_cti_call_comment", {{"@GUID", "{1}"}, {"@UserCode", "7801234567"}});

    Start();
    EXPECT_EQ(Totals(), "Кол-во: 4; Время: 02:20");
    GoTo(MainGrid(), "Область", "Москва");
    Choose("Группировать");
    EXPECT_THAT(Column(MainGrid(), "Область"), ElementsAre("", "Москва"));
    EXPECT_THAT(Column(MainGrid(), "Кол-во"), ElementsAre("3", "1"));
    Choose("Снять группировку");

    Type(OpenFilter(), "userCode", "7801234567");
    Click(OpenFilter(), "OK");
    EXPECT_THAT(Column(MainGrid(), "ИНН"), ElementsAre("7801234567"));
    EXPECT_EQ(Totals(), "Кол-во: 1; Время: 01:15");
    EXPECT_THAT(Preview(0), HasSubstr("Город: (812) Санкт-Петербург"));
    EXPECT_THAT(Preview(1), HasSubstr("Имя: Орлов Олег"));

    Type(OpenFilter(), "userCode", "");
    Click(OpenFilter(), "OK");
    EXPECT_EQ(Totals(), "Кол-во: 4; Время: 02:20");
}

TEST_P(CtiDesk, FiltersWithoutAPlugin)
{
    Start();
    EXPECT_EQ(Frame().Query().GetDescription(), "Все записи");
    CFilterDialog& filter = OpenFilter();
    EXPECT_FALSE(Find<QWidget>(filter, "notice").isHidden());

    Find<QListWidget>(filter, "directions").findItems("Исходящий", Qt::MatchExactly)[0]->setCheckState(Qt::Unchecked);
    Click(filter, "use_trunk");
    test::Choose(filter, "trunk", "01");
    Click(filter, "Применить");
    EXPECT_THAT(Column(MainGrid(), "Тип"), ElementsAre("Переведён", "Прямой"));

    Click(filter, "use_ring");
    Type(filter, "ring", "10");
    Click(filter, "Применить");
    EXPECT_THAT(Column(MainGrid(), "Направление"), ElementsAre("Внешний"));
    EXPECT_EQ(Totals(), "Кол-во: 1; Время: 01:00");
}

TEST_P(CtiDesk, ThePreviewShowsTheCallAndNotTheMobileCallOfTheSameId)
{
    Db().Run(R"(
        INSERT INTO [mobile_call] ([Id], [Duration], [Cost], [PhonebookId]) VALUES (901, 7, 99, 902);
        INSERT INTO [phonebook_list] ([Id], [Name]) VALUES (901, 'Должники'), (902, 'Друзья');
        INSERT INTO [phonebook_list_rel] ([PhonebookId], [ListId]) VALUES (901, 901), (901, 902), (901, 902), (902, 901);
        UPDATE [cti_call] SET [PhonebookId] = 901 WHERE [Id] = 901)");
    Start();

    EXPECT_THAT(Preview(0), HasSubstr("Телефон: 7770001\n\nПродолжительность: 01:00\nСтоимость: 0,00\n"
                                      "Стоимость справочная: 0,00\nНаправление: Внешний\nКатегория: Междугородный\n"
                                      "Тип: Переведён\n\n"));
    EXPECT_THAT(Preview(1), testing::EndsWith("Список: Должники, Друзья\n"));
    Choose("Перейти к последней");
    EXPECT_EQ(Preview(1), "нет данных\n");
}

TEST_P(CtiDesk, RelinkingFindsContactsAndWhoHeldTheExtensionOnThatDay)
{
    Db().Run(R"(
        INSERT INTO [abonent] ([Id], [Name]) VALUES (901, 'Прежний'), (902, 'Нынешний');
        DELETE FROM [ext];
        INSERT INTO [ext] ([Ext], [AbonentId], [DateFrom]) VALUES ('202', 901, '2019-01-01'), ('202', 902, '2020-03-02');
        UPDATE [cti_call] SET [CallDate] = '2020-03-01' WHERE [Id] = 903)");
    Start();
    m_boxes.Answer(QMessageBox::Yes);
    Choose("Обновить связи...");

    EXPECT_THAT(m_boxes.Take(), ElementsAre(testing::_, "Связи обновлены."));
    EXPECT_THAT(Column(MainGrid(), "Контакт"), ElementsAre("Орлов Олег", "Соседов Семен", ""));
    EXPECT_THAT(Column(MainGrid(), "Абонент"), ElementsAre("", "Нынешний", "Прежний"));
    EXPECT_EQ(Stored("SELECT COUNT([TempNumber]) FROM [cti_call]"), "0");
}

TEST_P(CtiDesk, HasItsOwnCommandsAndRunsNoWizard)
{
    Db().Run("UPDATE [settings] SET [InitialSetupIsDone] = 0");
    Start();
    EXPECT_EQ(TreeItem("Абоненты").parent()->text(0), "Организация");

    const QStringList items = MenuItems();
    const auto between = [&](const char* after, const char* before) {
        return items.first(items.indexOf(before)).sliced(items.indexOf(after) + 1);
    };
    EXPECT_THAT(between("", "Выход"), ElementsAre("Экспорт...", "Импорт...", "Параметры...", "Сменить пароль..."));
    EXPECT_THAT(between("Обновить", "Добавить запись"), ElementsAre("Очистить...", "Выбрать...", "Обновить связи..."));

    Db().Run("DELETE FROM [cti_call] WHERE [Id] = 901");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F5);
    EXPECT_EQ(Totals(), "Кол-во: 2; Время: 00:05");
}

TEST_P(CtiDesk, ReportsTheCallsOfTheFilterAndOfThePluginsPage)
{
    setup::Schema::CustomerPlugin().Apply(Db());
    GiveTheCallsSubscribers();
    Db().Run("UPDATE [cti_call] SET [UserCode] = 'Z-771' WHERE [Id] IN (901, 903)");
    Start();
    EXPECT_THAT(ReportNames(ReportTree()), ElementsAre(Detail, Summary));

    Type(OpenFilter(), "userCode", "Z-771");
    Click(OpenFilter(), "OK");
    ASSERT_EQ(Totals(), "Кол-во: 2; Время: 01:00");
    const std::string detail = Printed(Detail);
    EXPECT_THAT(detail, HasSubstr("ИНН: Z-771"));
    EXPECT_THAT(detail, HasSubstr("Отдел: Отдел продаж"));
    EXPECT_THAT(detail, HasSubstr("Абонент: Кузнецов Дмитрий"));
    EXPECT_THAT(detail, testing::ContainsRegex("202 +Внешний +Прямой +7770001"));
    EXPECT_THAT(detail, testing::ContainsRegex("Всего: 2 звонка +00:00:23 +00:01:00"));
    EXPECT_THAT(detail, testing::Not(HasSubstr("7770002")));

    const std::string summary = Printed(Summary);
    EXPECT_THAT(summary, HasSubstr("ИНН: Z-771"));
    EXPECT_THAT(summary, testing::ContainsRegex("Смирнова Анна +1 +00:00:03 +00:00:00"));
    EXPECT_THAT(summary, testing::ContainsRegex("Всего +2 +00:00:23 +00:01:00"));

    Frame().Query().SetExt("999");
    Frame().Query().NotifyListeners();
    for (const char* report : {Detail, Summary})
    {
        EXPECT_THAT(Printed(report), HasSubstr("Нет звонков")) << report;
        EXPECT_EQ(OpenReport(Frame(), ReportTree(), report).Viewer().PageCount(), 1) << report;
    }
}

TEST_P(CtiDesk, TheSummaryHasOneRowForAPersonWhicheverExtensionsSheCalledFrom)
{
    GiveTheCallsSubscribers();
    Db().Run("UPDATE [cti_call] SET [AbonentId] = (SELECT [AbonentId] FROM [ext] WHERE [Ext] = '202')");
    Start();
    const QString summary = QString::fromStdString(Printed(Summary));
    EXPECT_THAT(summary.toStdString(), testing::ContainsRegex("Смирнова Анна +3 +00:00:43 +00:01:05"));
    EXPECT_EQ(summary.count("Смирнова Анна"), 1);
}

TEST_P(CtiDesk, ARestrictedUserReportsOnlyHisOwnCalls)
{
    GiveTheCallsSubscribers();
    const int userId = Installation().AddUser("sales", TestInstallation::AdminPassword, {100});
    Db().Run("UPDATE [user] SET [DepartmentId] = (SELECT [Id] FROM [department] WHERE [Name] = 'Отдел продаж') "
             "WHERE [Id] = @Id;"
             "INSERT INTO [user_report] ([UserId], [ReportId]) "
             "SELECT @Id, [Id] FROM [report] WHERE [SystemName] = 'CTI_SUMMARY'",
             {{"@Id", userId}});
    Start("sales");
    EXPECT_THAT(ReportNames(ReportTree()), ElementsAre(Summary));
    ASSERT_EQ(Totals(), "Кол-во: 2; Время: 01:00");
    const std::string summary = Printed(Summary);
    EXPECT_THAT(summary, testing::ContainsRegex("Всего +2 +00:00:23 +00:01:00"));
    EXPECT_THAT(summary, testing::Not(HasSubstr("Федоров")));
}

} // namespace
} // namespace velmora::desk
