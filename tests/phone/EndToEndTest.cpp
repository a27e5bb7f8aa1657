#include "desk/phonebook/ui/PhoneNumberSheet.h"
#include "phone/support/TestClient.h"
#include "phone/support/Windows.h"
#include "phone/ui/CallNotifyWindow.h"
#include "phone/ui/CtiClientFrame.h"
#include "phone/ui/StatusPanel.h"
#include "setup/schema/Schema.h"
#include "support/Printers.h"
#include "support/TelephonyServer.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeWidget>

#include <gmock/gmock.h>

// The client's windows against the real server and the stand-in exchange.
namespace velmora::phone {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr const char* ContactsNumber = "88125550101";

/// An operator at the client's main window.
struct Operator : TestClient
{
    Operator(quint16 port, const QString& ext)
        : TestClient(port, ext)
    {
        options.workGroupNo = "100";
        frame.show();
        EXPECT_TRUE(WaitUntil([this] { return !callCenter.Lines().Lines().empty(); }));
    }

    QTableView& List(const char* name) { return Find<QTableView>(frame, name); }

    /// Waits for the column to hold these texts.
    testing::AssertionResult Sees(const char* list, const char* heading, const QStringList& texts)
    {
        if (WaitUntil([&] { return ColumnTexts(List(list), heading) == texts; }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "sees " << ColumnTexts(List(list), heading).join('|').toStdString();
    }

    void Dial(const QString& number)
    {
        OnDialog([=](QDialog& dialog) {
            Type(dialog, "number", number);
            dialog.accept();
        });
        Trigger(frame, "Позвонить");
    }

    CtiClientFrame frame{callCenter, watchDog};
};

class Office : public testing::Test
{
protected:
    Office()
    {
        Db().Run(R"(
            UPDATE [settings] SET [CoAccessPrefix] = '9';
            INSERT INTO [company] ([Id], [Name]) VALUES (91, 'Заря');
            INSERT INTO [phonebook] ([Id], [CompanyId], [Name]) VALUES (92, 91, 'Орлов Олег');
            INSERT INTO [phonebook_phone] ([PhonebookId], [PhoneTypeId], [Country_code], [City_code], [Phone])
            VALUES (92, 1, '7', '812', '5550101'))");
        m_server.Start();
    }

    DbConnection& Db() { return m_installation.Db(); }

    void AnswerAt(const QString& endpoint)
    {
        ASSERT_TRUE(WaitUntil([&] { return m_exchange.IsRinging(endpoint); }));
        m_exchange.Answer(endpoint);
    }

    void MissCall(const QString& from, const QString& to)
    {
        const qint64 before = Db().ScalarInt("SELECT COUNT(*) FROM [cti_call]");
        m_exchange.HangUp(m_exchange.CallFromOutside({.number = from}, to));
        ASSERT_TRUE(WaitUntil([&] { return Db().ScalarInt("SELECT COUNT(*) FROM [cti_call]") > before; }));
    }

    TestInstallation m_installation;
    TelephonyServer m_server{m_installation};
    demo::StandInExchange& m_exchange = m_server.Exchange();
};

TEST_F(Office, AContactRingsAndItsWindowAnswersAndDrops)
{
    Operator anna(m_server.Port(), "101");
    m_exchange.CallFromOutside({.number = ContactsNumber}, "101");
    ASSERT_TRUE(anna.Sees("myCalls", "Имя", {"Орлов Олег (Заря)"}));
    CallNotifyWindow& window = *ShownWindows<CallNotifyWindow>().at(0);
    EXPECT_TRUE(Find<QLabel>(window, "details").text().contains("Орлов Олег (Заря)"));
    SaveScreenshot(window, "phone-incoming");
    SaveScreenshot(anna.frame, "phone-ringing");

    Click(window, "Принять");
    ASSERT_TRUE(anna.Sees("myCalls", "Статус", {"Соединен"}));
    EXPECT_EQ(m_exchange.TalksTo("101"), "trunk");
    EXPECT_TRUE(window.isVisible());

    Click(window, "Завершить");
    EXPECT_TRUE(WaitUntil([this] { return m_exchange.ChannelCount() == 0; }));
    EXPECT_TRUE(anna.Sees("calls", "Имя", {"Орлов Олег (Заря)"}));
}

TEST_F(Office, AContactIsDialledAndTransferredAfterAConsultation)
{
    QStringList actions;
    QObject::connect(&m_exchange, &demo::StandInExchange::ActionReceived, &m_exchange,
                     [&](const AmiMessage& action) { actions << action.Get(u"Exten"); });
    Operator anna(m_server.Port(), "101");
    auto& phones = Find<QTreeWidget>(anna.frame, "phones");
    Type(anna.frame, "nameFilter", "орл");
    ASSERT_TRUE(WaitUntil([&] { return phones.topLevelItemCount() == 1; }));

    ChooseFromMenu(phones, 0, "Позвонить");
    AnswerAt("trunk");
    EXPECT_THAT(actions, testing::Contains(QString("9") + ContactsNumber));
    ASSERT_TRUE(anna.Sees("myCalls", "Статус", {"Соединен"}));

    anna.Dial("103");
    AnswerAt("103");
    ASSERT_TRUE(anna.Sees("myCalls", "Статус", {"Соединен", "Удержание"}));
    ShowPage(anna.frame, "Линии");
    SaveScreenshot(anna.frame, "phone-consultation");

    Trigger(anna.frame, "Перевести");
    EXPECT_TRUE(WaitUntil([this] { return m_exchange.TalksTo("103") == "trunk"; }));
    EXPECT_TRUE(anna.Sees("myCalls", "Статус", {}));
    m_exchange.disconnect(&m_exchange);
}

TEST_F(Office, AMissedGroupCallIsCalledBackAndItsNoteOutlivesARestart)
{
    {
        Operator anna(m_server.Port(), "101");
        Operator boris(m_server.Port(), "102");
        ShowPage(anna.frame, "Call-центр");
        ShowPage(boris.frame, "Call-центр");
        MissCall(ContactsNumber, "100");
        ASSERT_TRUE(boris.Sees("groupCalls", "Номер", {ContactsNumber, ContactsNumber}));

        const int annasRow = static_cast<int>(ColumnTexts(boris.List("groupCalls"), "Ext").indexOf("101"));
        DoubleClickRow(boris.List("groupCalls"), annasRow);
        AnswerAt("trunk");
        ASSERT_TRUE(anna.Sees("groupCalls", "Ext", {"102", "102"}));
        EXPECT_EQ(RowColour(anna.List("groupCalls"), annasRow), QColor(192, 192, 192));

        OnDialog([](QDialog& dialog) {
            Find<QPlainTextEdit>(dialog, "comment").setPlainText("Перезвонил, ждет счет");
            dialog.accept();
        });
        ChooseFromMenu(boris.List("groupCalls"), annasRow, "Внести комментарий...");
        EXPECT_TRUE(anna.Sees("groupCalls", "Ext", {}));
        EXPECT_TRUE(boris.Sees("groupCalls", "Ext", {}));
        m_exchange.HangUp("trunk");
        m_server.Start();
    }

    Operator anna(m_server.Port(), "101");
    EXPECT_THAT(ColumnTexts(anna.List("calls"), "Примечание"), ElementsAre("Перезвонил, ждет счет"));
}

TEST_F(Office, AnUnknownCallerAddedFromTheJournalNamesTheEarlierCalls)
{
    MissCall("83432223344", "101");
    MissCall("83432223344", "101");
    Operator anna(m_server.Port(), "101");
    ShowPage(anna.frame, "Журнал");
    EXPECT_THAT(ColumnTexts(anna.List("calls"), "Имя"), ElementsAre("", ""));

    OnDialog<phonebook::CPhoneNumberSheet>([](phonebook::CPhoneNumberSheet& sheet) {
        OnDialog([](QDialog& contact) {
            Type(contact, "name", "Новиков");
            contact.accept();
        });
        Click(sheet, "newContact");
        sheet.next();
        sheet.accept();
    });
    ChooseFromMenu(anna.List("calls"), 0, "Добавить в контакты");
    Click(anna.frame, "Обновить");
    EXPECT_THAT(ColumnTexts(anna.List("calls"), "Имя"), ElementsAre("Новиков", "Новиков"));
    SaveScreenshot(anna.frame, "phone-journal");
}

TEST_F(Office, ACallOutlivesARestartOfTheServer)
{
    Operator anna(m_server.Port(), "101");
    const auto& tray = *anna.frame.findChild<QSystemTrayIcon*>();
    const auto trayPicture = [&] { return tray.icon().pixmap(16).toImage(); };
    const QImage online = trayPicture();
    const auto panelShows = [&](CStatusPanel::Look look) {
        return WaitUntil([&] { return anna.frame.findChild<CStatusPanel*>()->Shown().look == look; });
    };
    m_exchange.CallFromOutside({.number = ContactsNumber}, "101");
    AnswerAt("101");
    ASSERT_TRUE(anna.Sees("myCalls", "Статус", {"Соединен"}));

    m_server.Stop();
    ASSERT_TRUE(WaitUntil([&] { return !anna.link.IsConnected(); }));
    anna.watchDog.Execute();
    EXPECT_NE(trayPicture(), online);
    EXPECT_TRUE(panelShows(CStatusPanel::Look::Offline));
    SaveScreenshot(anna.frame, "phone-offline");

    m_server.Start();
    anna.Reconnect();
    EXPECT_EQ(trayPicture(), online);
    ASSERT_TRUE(WaitUntil([&] { return anna.callCenter.GetCurrentCall() != nullptr; }));
    EXPECT_TRUE(panelShows(CStatusPanel::Look::Call));
    EXPECT_TRUE(anna.Sees("myCalls", "Статус", {"Соединен"}));
    Trigger(anna.frame, "Завершить");
    EXPECT_TRUE(WaitUntil([this] { return m_exchange.ChannelCount() == 0; }));
}

TEST_F(Office, ACodeEnteredThroughThePluginDuringACallIsStoredWithIt)
{
    setup::Schema::CustomerPlugin().Apply(Db());
    MissCall(ContactsNumber, "101");

    Operator anna(m_server.Port(), "101");
    m_exchange.CallFromOutside({.number = ContactsNumber}, "101");
    AnswerAt("101");
    ASSERT_TRUE(anna.Sees("myCalls", "Статус", {"Соединен"}));
    OnDialog([](QDialog& dialog) {
        Type(dialog, "code", "7801234567");
        Find<QPlainTextEdit>(dialog, "note").setPlainText("Новый заказ");
        dialog.accept();
    });
    Trigger(anna.frame, "Добавить комментарий");
    Trigger(anna.frame, "Завершить");
    EXPECT_TRUE(anna.Sees("calls", "ИНН", {"7801234567", ""}));
    ASSERT_TRUE(WaitUntil([this] { return Db().ScalarInt("SELECT COUNT(*) FROM [cti_call_vw]") == 2; }));

    ShowPage(anna.frame, "Журнал");
    Type(anna.frame, "userCode", "7801234567");
    Click(anna.frame, "Обновить");
    EXPECT_THAT(ColumnTexts(anna.List("calls"), "Область"), ElementsAre("Санкт-Петербург"));
    EXPECT_THAT(ColumnTexts(anna.List("calls"), "Примечание"), ElementsAre("Новый заказ"));
    SaveScreenshot(anna.frame, "phone-journal-plugin");
}

/// An X server of the test's own, with a keyboard that the test types on.
class XDisplay
{
public:
    XDisplay()
    {
        EXPECT_TRUE(WaitUntil([this] { return m_server.Output().contains(m_numberLine); }));
    }

    QString Name() { return ':' + m_numberLine.match(m_server.Output()).captured(1); }

    QString Xdotool(const QStringList& arguments)
    {
        Program tool("/usr/bin/xdotool", arguments, {"DISPLAY=" + Name(), "LC_ALL=C.UTF-8"});
        tool.Wait();
        return tool.Output().trimmed();
    }

private:
    const QRegularExpression m_numberLine{"^(\\d+)\n", QRegularExpression::MultilineOption};
    Program m_server{"/usr/bin/Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp"}};
};

TEST_F(Office, HotKeysDialAndDropInTheRealProgramUnderX11)
{
    {
        ClientSettings settings;
        settings.Init();
        settings.Options().serverPort = m_server.Port();
        settings.Options().ownExt = "101";
        settings.Save();
    }
    XDisplay display;
    Program phone("TeskPhone", {}, {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY="});

    // Nothing tells when the program has taken its keys, and asking for the dialog again does no harm.
    ASSERT_TRUE(WaitUntil([&] {
        return display.Xdotool({"key", "Num_Lock", "ctrl+alt+n", "getwindowfocus", "getwindowname"}) == "Набор номера";
    })) << phone.Output();
    display.Xdotool({"key", "1", "0", "3", "Return"});
    AnswerAt("103");
    ASSERT_TRUE(WaitUntil([this] { return m_exchange.TalksTo("101") == "103"; }));

    EXPECT_TRUE(WaitUntil([&] {
        display.Xdotool({"key", "ctrl+alt+h"});
        return m_exchange.ChannelCount() == 0;
    }));
}

} // namespace
} // namespace velmora::phone
