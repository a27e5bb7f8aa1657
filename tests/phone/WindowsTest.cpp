#include "phone/support/Windows.h"

#include "cti/PrefixTable.h"
#include "phone/ServerSettings.h"
#include "phone/support/ScriptedServer.h"
#include "phone/support/TestClient.h"
#include "phone/ui/CallNotifyWindow.h"
#include "phone/ui/CtiClientFrame.h"
#include "phone/ui/ServerMenu.h"
#include "support/FakeClock.h"
#include "support/Printers.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>

namespace velmora::phone {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
namespace param = cti::param;

class Windows : public testing::Test
{
protected:
    Windows()
    {
        // The tests must not take the hot keys of the desktop on which they run.
        qunsetenv("DISPLAY");
        Db().Run(R"(
            INSERT INTO [abonent] ([Id], [Name]) VALUES (81, 'Иванова Анна');
            INSERT INTO [ext] ([Ext], [AbonentId], [DateFrom]) VALUES ('101', 81, '2026-01-01');
            INSERT INTO [company] ([Id], [Name]) VALUES (91, 'Заря');
            INSERT INTO [phonebook] ([Id], [CompanyId], [Name]) VALUES (92, 91, 'Орлов Олег');
            INSERT INTO [phonebook_phone] ([PhonebookId], [PhoneTypeId], [Country_code], [City_code], [Phone])
            VALUES (92, 1, '7', '812', '5550101'))");
        m_client.settings.LoadDbSettings();
        OpenFrame();
        m_server.Take();
    }

    void OpenFrame()
    {
        m_frame.emplace(m_client.callCenter, m_client.watchDog);
        m_frame->show();
    }

    DbConnection& Db() { return m_installation.Db(); }
    QTableView& List(const char* name) { return Find<QTableView>(*m_frame, name); }
    QStringList Sent() { return Describe(m_server.Take(), {param::DialNumber, param::IsInternal, param::UserComment}); }
    static std::vector<CallNotifyWindow*> Notifications() { return ShownWindows<CallNotifyWindow>(); }

    FakeClock m_clock{At("2026-12-25 10:00:00")};
    TestInstallation m_installation;
    ScriptedServer m_server;
    TestClient m_client{m_server.Port()};
    MessageBoxes m_boxes;
    std::optional<CtiClientFrame> m_frame;
};

TEST_F(Windows, AMissedCallsWindowStaysAndOffersToCallBack)
{
    CallEvent call = CallEvent::Ringing();
    call.params = {{param::PhonebookId, "5"}, {param::PhonebookName, "<b>Орлов"}};
    m_server.Send(call);
    ASSERT_THAT(Notifications(), SizeIs(1));
    CallNotifyWindow& window = *Notifications().front();
    EXPECT_TRUE(Find<QLabel>(window, "details").text().contains("&lt;b&gt;Орлов"));

    m_clock.Advance(9s);
    m_server.Send(call.End());
    m_clock.Advance(1h);
    window.Tick();
    EXPECT_EQ(window.windowTitle(), "Звонок - 00:09 - не отвечен");
    Click(window, "Перезвонить");
    EXPECT_THAT(Sent(), ElementsAre("6001 DIAL_NUMBER=84951234567 IS_INTERNAL=0"));
    Click(window, "Закрыть");
    EXPECT_THAT(Notifications(), IsEmpty());
}

TEST_F(Windows, ARingingCallLeavesTheMenuThatTheOperatorHasOpen)
{
    QMenu menu;
    menu.addAction("Позвонить");
    menu.popup(m_frame->mapToGlobal(QPoint(10, 10)));
    m_server.Send(CallEvent::Ringing());
    ASSERT_THAT(Notifications(), SizeIs(1));
    EXPECT_TRUE(menu.isVisible());
}

TEST_F(Windows, AnAnsweredCallsWindowClosesAfterTheDelayUnlessANoteWasBegun)
{
    CallEvent plain = CallEvent::Ringing("101", "1111111");
    CallEvent noted = CallEvent::Ringing("101", "2222222");
    m_server.Send(noted);
    const QPointer notedWindow = Notifications().at(0);
    m_server.Send(plain);

    OnDialog([](QDialog& dialog) {
        Find<QPlainTextEdit>(dialog, "comment").setPlainText("Просил счет");
        SaveScreenshot(dialog, "phone-comment");
        dialog.accept();
    });
    emit Find<QLabel>(*notedWindow, "details").linkActivated("note");
    EXPECT_THAT(Sent(), ElementsAre("6015 UserComment=Просил счет"));
    EXPECT_TRUE(Find<QLabel>(*notedWindow, "details").text().contains("Просил счет"));

    const auto stillOpenAfter = [this](seconds time) {
        m_clock.Advance(time);
        std::ranges::for_each(Notifications(), &CallNotifyWindow::Tick);
        return Notifications();
    };
    m_server.Send(plain.Connect());
    m_server.Send(noted.Connect());
    EXPECT_THAT(stillOpenAfter(1min), SizeIs(2));
    m_server.Send(plain.End());
    m_server.Send(noted.End());
    EXPECT_THAT(stillOpenAfter(4s), SizeIs(2));
    EXPECT_THAT(stillOpenAfter(1s), ElementsAre(notedWindow.data()));
}

TEST_F(Windows, AWindowClosedUnderItsDialogLivesUntilThatEnds)
{
    m_server.Send(CallEvent::Ringing());
    const QPointer window = Notifications().at(0);
    const auto tickAndSweep = [&] {
        window->Tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    OnDialog([&](QDialog& dialog) {
        window->reject();
        tickAndSweep();
        ASSERT_TRUE(window);
        dialog.accept();
    });
    emit Find<QLabel>(*window, "details").linkActivated("note");
    EXPECT_THAT(Sent(), ElementsAre("6015 UserComment="));
    tickAndSweep();
    EXPECT_FALSE(window);
}

TEST_F(Windows, AWindowClosesWhenAColleagueAnswersButNotWhenTheTrunkConnects)
{
    m_server.Send(CallEvent::Ringing());
    CallEvent trunk = CallEvent::Ringing().Connect();
    trunk.line = "CO 1";
    m_server.Send(trunk);
    m_server.Send(CallEvent::Ringing("102", "5555555").Connect());
    EXPECT_THAT(Notifications(), SizeIs(1));

    m_server.Send(CallEvent::Ringing("102").Connect());
    EXPECT_THAT(Notifications(), IsEmpty());

    m_client.options.showNotifications = false;
    m_server.Send(CallEvent::Ringing());
    EXPECT_THAT(Notifications(), IsEmpty());
}

TEST_F(Windows, TheDialDialogGuessesTheKindUntilItIsChosenByHand)
{
    OnDialog([](QDialog& dialog) {
        Type(dialog, "number", "1025");
        EXPECT_TRUE(Find<QRadioButton>(dialog, "external").isChecked());
        Type(dialog, "number", "102");
        EXPECT_TRUE(Find<QRadioButton>(dialog, "internal").isChecked());
        Find<QRadioButton>(dialog, "external").click();
        Type(dialog, "number", "112");
        Click(dialog, "Звонить");
    });
    Trigger(*m_frame, "Позвонить");
    EXPECT_THAT(Sent(), ElementsAre("6001 DIAL_NUMBER=112 IS_INTERNAL=0"));
}

TEST_F(Windows, ASingleCallIsTransferredToAContactFoundByItsCompany)
{
    m_client.options.showNotifications = false;
    m_server.Send(CallEvent::Ringing().Connect());
    OnDialog([](QDialog& dialog) {
        auto& found = Find<QTreeWidget>(dialog, "found");
        Type(dialog, "name", "зар");
        ASSERT_TRUE(WaitUntil([&] { return found.topLevelItemCount() == 1; }));
        SaveScreenshot(dialog, "phone-dial");
        DoubleClickRow(found, 0);
    });
    Trigger(*m_frame, "Перевести");
    EXPECT_THAT(Sent(), ElementsAre("6010 DIAL_NUMBER=8-812-5550101 IS_INTERNAL=0"));
}

TEST_F(Windows, GroupCallsAreColouredByOwnerAndAge)
{
    m_client.options.workGroupNo = "500";
    m_client.options.showNotifications = false;
    const auto miss = [this](const QString& ext) {
        CallEvent event = CallEvent::Ringing(ext).End();
        event.calledNumber = "500";
        m_server.Send(event);
    };
    miss("101");
    miss("102");
    m_clock.Advance(1s);
    miss("101");
    miss("102");
    m_clock.Advance(59s);

    ShowPage(*m_frame, "Call-центр");
    QStringList colours;
    for (int row = 0; row < 4; ++row)
        colours << RowColour(List("groupCalls"), row).name();
    EXPECT_THAT(colours, ElementsAre("#99ccff", "#ffff00", "#ff9900", "#ff0000"));
    SaveScreenshot(*m_frame, "phone-group-calls");
}

TEST_F(Windows, LinesShowTheirCallsAndStayHiddenUntilTakenBack)
{
    m_server.Send(cti::Code::LineList, {{param::LineList, "EXT101\tCO05\tSTATION0007"}});
    m_server.Send(cti::Code::LineList, {{param::LineList, "EXT101\t\tEXT 102"}});
    ShowPage(*m_frame, "Линии");
    QTableView& extensions = List("extensions");
    EXPECT_THAT(ColumnTexts(extensions, "Ext"), ElementsAre("101 - Иванова Анна", "7", "102"));
    EXPECT_THAT(ColumnTexts(List("trunks"), "Линия"), ElementsAre("5"));

    ChooseFromMenu(extensions, 2, "Убрать из списка");
    EXPECT_THAT(m_client.options.hiddenExt, ElementsAre("EXT 102"));
    CallEvent call = CallEvent::Ringing("102").Connect();
    m_server.Send(call);
    EXPECT_THAT(ColumnTexts(extensions, "Номер"), ElementsAre("", ""));

    OnDialog([](QDialog& dialog) {
        Find<QListWidget>(dialog, "names").item(0)->setCheckState(Qt::Checked);
        SaveScreenshot(dialog, "phone-add-lines");
        dialog.accept();
    });
    ChooseFromMenu(extensions, -1, "Добавить в список...");
    EXPECT_THAT(ColumnTexts(extensions, "Номер"), ElementsAre("", "", "<-84951234567"));
    EXPECT_EQ(RowColour(extensions, 2), QColor(255, 192, 192));
    SaveScreenshot(*m_frame, "phone-lines");

    m_server.Send(call.End());
    EXPECT_TRUE(WaitUntil([&] { return ColumnTexts(extensions, "Статус").join("").isEmpty(); }));
}

TEST_F(Windows, TheJournalAddsEndedCallsOnlyWhileItShowsToday)
{
    m_client.options.showNotifications = false;
    ShowPage(*m_frame, "Журнал");
    const CallEvent missed = CallEvent::Ringing("101", "1111111").End();
    for (const CallEvent& event : {missed, missed, CallEvent::Ringing("102").End()})
        m_server.Send(event);
    EXPECT_THAT(ColumnTexts(List("calls"), "Номер"), ElementsAre("1111111"));
    EXPECT_EQ(RowColour(List("calls"), 0, Qt::ForegroundRole), QColor(Qt::red));

    auto& period = Find<QComboBox>(*m_frame, "period");
    period.setEditText("с утра");
    Click(*m_frame, "Обновить");
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Неправильный формат даты или времени"));

    period.setEditText("01.12.2026 - 02.12.2026");
    Click(*m_frame, "Обновить");
    m_server.Send(CallEvent::Ringing().End());
    EXPECT_THAT(ColumnTexts(List("calls"), "Номер"), IsEmpty());
}

TEST_F(Windows, ThePeriodDialogRefusesContradictionsAndItsPeriodIsListedOnce)
{
    auto& period = Find<QComboBox>(*m_frame, "period");
    const int predefined = period.count();
    OnDialog([this](QDialog& dialog) {
        Find<QDateEdit>(dialog, "firstDay").setDate({2026, 12, 26});
        dialog.accept();
        EXPECT_THAT(m_boxes.Take(), ElementsAre("Дата начала периода должна быть меньше даты окончания периода"));
        Find<QDateEdit>(dialog, "firstDay").setDate({2026, 12, 20});
        Find<QCheckBox>(dialog, "hasTimeFrom").setChecked(true);
        SaveScreenshot(dialog, "phone-period");
        dialog.accept();
    });
    Choose(*m_frame, "period", "Другой период...");
    OnDialog([](QDialog& dialog) { dialog.accept(); });
    Choose(*m_frame, "period", "Другой период...");

    EXPECT_EQ(period.currentText(), "20.12.2026 10:00:00 - 25.12.2026");
    EXPECT_EQ(period.count(), predefined + 1);
}

TEST_F(Windows, ABoundUserKeepsTheDepartmentWhenTheEnterpriseChanges)
{
    const int userId = m_installation.AddUser("clerk", "secret", {103});
    Db().Run(R"(
        INSERT INTO [enterprise] ([Id], [Name]) VALUES (61, 'Филиал');
        INSERT INTO [department] ([Id], [EnterpriseId], [Name]) VALUES (71, 1, 'Сбыт');
        INSERT INTO [abonent] ([Id], [DepartmentId], [Name]) VALUES (82, 71, 'Петрова');
        UPDATE [user] SET [DepartmentId] = 71 WHERE [Id] = @Id)",
             {{"@Id", userId}});
    TestClient clerk(m_server.Port(), "102", "clerk", "secret");
    CtiClientFrame frame(clerk.callCenter, clerk.watchDog);

    Choose(frame, "enterprise", "Филиал");
    EXPECT_EQ(Find<QComboBox>(frame, "department").currentText(), "Сбыт");
    EXPECT_FALSE(Find<QComboBox>(frame, "department").isEnabled());
    EXPECT_EQ(Find<QComboBox>(frame, "abonent").count(), 2);
}

TEST_F(Windows, AContactsNumberIsDialledAndDeleted)
{
    auto& phones = Find<QTreeWidget>(*m_frame, "phones");
    Type(*m_frame, "nameFilter", "орл");
    ASSERT_TRUE(WaitUntil([&] { return phones.topLevelItemCount() == 1; }));
    SaveScreenshot(*m_frame, "phone-contacts");

    ChooseFromMenu(phones, 0, "Позвонить");
    EXPECT_THAT(Sent(), ElementsAre("6001 DIAL_NUMBER=8-812-5550101 IS_INTERNAL=0"));

    m_boxes.Answer(QMessageBox::Yes);
    Click(*m_frame, "deletePhone");
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Удалить телефонный номер?"));
    EXPECT_EQ(phones.topLevelItemCount(), 0);
}

TEST_F(Windows, OptionsThePlaceAndTheColumnsOutliveTheFrame)
{
    OnDialog([](QDialog& dialog) {
        Type(dialog, "ownExt", "105");
        Find<QCheckBox>(dialog, "autoRedial").click();
        Find<QRadioButton>(dialog, "localTime").click();
        SaveScreenshot(dialog, "phone-options");
        Find<QCheckBox>(dialog, "showNotifications").click();
        EXPECT_FALSE(Find<QWidget>(dialog, "closingDelay").isEnabled());
        dialog.accept();
    });
    ClientOptions expected = m_client.options;
    Trigger(*m_frame, "Параметры...");
    expected.ownExt = "105";
    expected.autoRedial = true;
    expected.timeSource = TimeSource::Local;
    expected.showNotifications = false;
    EXPECT_EQ(m_client.options, expected);

    const QRect place(30, 40, 900, 700);
    m_frame->setGeometry(place);
    List("myCalls").setColumnWidth(2, 222);
    OpenFrame();
    EXPECT_EQ(m_frame->geometry(), place);
    EXPECT_EQ(List("myCalls").columnWidth(2), 222);
}

TEST_F(Windows, HotKeysAreEditedAndThatNoneWorkHereIsSaidOnce)
{
    m_frame->Start();
    m_frame->Start();
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));

    m_client.options.dialHotKey = "2:112";
    OnDialog([this](QDialog& dialog) {
        EXPECT_EQ(Find<QComboBox>(dialog, "dialModifiers").currentText(), "Ctrl");
        EXPECT_EQ(Find<QComboBox>(dialog, "dialKey").currentText(), "VK_F1");
        EXPECT_EQ(Find<QComboBox>(dialog, "answerKey").currentText(), "A");
        SaveScreenshot(dialog, "phone-hot-keys");
        for (const char* text : {"ab", "я", ",", ""})
        {
            Find<QComboBox>(dialog, "answerKey").setEditText(text);
            dialog.accept();
            EXPECT_THAT(m_boxes.Take(), ElementsAre("Введен неправильный символ")) << text;
        }
        Find<QComboBox>(dialog, "answerKey").setEditText("v");
        dialog.accept();
    });
    Trigger(*m_frame, "Горячие клавиши...");
    EXPECT_EQ(m_client.options.dialHotKey, "2:112");
    EXPECT_EQ(m_client.options.answerHotKey, "3:86");
}

TEST_F(Windows, DialPrefixesAreEditedOnlyWhileThereIsNoAccessCode)
{
    ServerMenu menu(m_client.settings, &*m_frame);
    cti::SavePrefixRules(Db(), cti::PrefixTable::Dial, {{"8", "98"}, {"8", "0"}, {"810", "9810"}});
    OnDialog([](QDialog& table) {
        auto& rules = Find<QTreeWidget>(table, "rules");
        rules.setCurrentItem(rules.topLevelItem(1));
        QTest::keyClick(&rules, Qt::Key_Delete);
        OnDialog([](QDialog& dialog) {
            Type(dialog, "prefix", "2");
            Type(dialog, "replacement", "92");
            SaveScreenshot(dialog, "phone-prefix");
            dialog.accept();
        });
        QTest::keyClick(&rules, Qt::Key_Insert);
        SaveScreenshot(table, "phone-prefixes");
        table.accept();
    });
    Trigger(menu, "Префиксы набора...");
    EXPECT_EQ(cti::LoadPrefixRules(Db(), cti::PrefixTable::Dial),
              (std::vector<cti::PrefixRule>{{"8", "98"}, {"810", "9810"}, {"2", "92"}}));
    EXPECT_THAT(m_boxes.Take(), SizeIs(1));

    OnDialog([](QDialog& dialog) {
        Type(dialog, "coAccessPrefix", "9");
        Type(dialog, "host", "10.0.0.5");
        SaveScreenshot(dialog, "phone-server-settings");
        dialog.accept();
    });
    Trigger(menu, "Параметры...");
    EXPECT_EQ(ServerProfile::Load(m_client.settings.SettingsDir() + "tesktapi.ini").host, "10.0.0.5");
    EXPECT_EQ(m_client.options.serverHost, "10.0.0.5");
    EXPECT_TRUE(m_boxes.Take().last().contains("нужно перезапустить сервер CTI"));

    Trigger(menu, "Префиксы набора...");
    EXPECT_TRUE(m_boxes.Take().value(0).startsWith("Подстановка префиксов набора номера не может использоваться"));
}

} // namespace
} // namespace velmora::phone
