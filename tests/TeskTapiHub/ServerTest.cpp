#include "common/Text.h"
#include "common/db/DbTransaction.h"
#include "support/CtiClient.h"
#include "support/DatabaseTest.h"
#include "support/PostgresServer.h"
#include "support/TelephonyServer.h"
#include "tools/base/VLMUser.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>

namespace velmora::hub {
namespace {

using cti::Code;
using cti::CTelegram;
using test::CtiClient;
using test::WaitUntil;
namespace param = cti::param;

constexpr int ClientRight = static_cast<int>(ProgramAccess::CtiClient);
const CallParty Customer{"88125550141"};

/// The running server of an office in which Иванова has extension 101, and the customer is in the phone book.
struct Office
{
    explicit Office(DbKind kind = DbKind::Sqlite, const demo::ExchangePlan& plan = {})
        : installation(kind)
        , server(installation, plan)
    {
        installation.Db().Run(R"(
            UPDATE [settings] SET [CoAccessPrefix] = '9';
            INSERT INTO [department] ([Id], [EnterpriseId], [Name]) VALUES (5, 1, 'Приемная');
            INSERT INTO [abonent] ([Id], [DepartmentId], [Name]) VALUES (7, 5, 'Иванова'), (8, NULL, 'Петрова');
            INSERT INTO [ext] ([DeviceId], [AbonentId], [Ext], [DateFrom]) VALUES
                (1, 8, '101', '2020-01-01'), (1, 7, '101', '2021-01-01'),
                (1, 7, '102', '2020-01-01'), (1, 8, '102', '2021-01-01');
            INSERT INTO [phonebook] ([Id], [Name]) VALUES (3, 'Орлов');
            INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [City_code], [Phone])
                VALUES (3, '7', '812', '5550141');)");
    }

    std::unique_ptr<CtiClient> LogIn(const QString& login = "admin",
                                     const QString& password = test::TestInstallation::AdminPassword)
    {
        auto client = std::make_unique<CtiClient>(server.Port(), login, password);
        loginResult = client->Await(Code::LoginResult);
        return client;
    }

    /// Waits until exactly one call is stored that meets the condition.
    bool Stores(const QString& condition)
    {
        return WaitUntil([&] { return Count(condition) == 1; });
    }
    qint64 Count(const QString& condition = "1 = 1")
    {
        return installation.Db().ScalarInt("SELECT COUNT(*) FROM [cti_call] WHERE " + condition);
    }

    test::TestInstallation installation;
    test::TelephonyServer server;
    demo::StandInExchange& exchange = server.Exchange();
    CTelegram loginResult;
};

/// Waits for an event of the extension's line in that state, and gives the call's GUID.
QString AwaitCall(CtiClient& client, const QString& ext, CallState state)
{
    const QString number = QString::number(static_cast<int>(state));
    const CTelegram event =
        client.Await(Code::CallEvent, {{param::AddressName, "EXT " + ext}, {param::CallState, number}});
    EXPECT_EQ(event.GetCode(), Code::CallEvent) << qPrintable(ext) << " never came to state " << qPrintable(number);
    return event.GetParam(param::CallGuid);
}

class Hub : public testing::TestWithParam<DbKind>
{};
VLM_ON_BOTH_ENGINES(Hub);

TEST_P(Hub, AKnownContactIsNamedAnsweredDroppedAndStoredOnce)
{
    Office office(GetParam());
    office.server.Start();
    const auto client = office.LogIn();

    office.exchange.CallFromOutside(Customer, "101");
    const CTelegram event = client->Await(Code::CallEvent, {{param::IsCo, "0"}, {param::PhonebookName, "Орлов"}});
    EXPECT_EQ(event.GetParam(param::CityName), "Санкт-Петербург");
    EXPECT_EQ(event.GetParam(param::AbonentId), "7");
    const QString guid = event.GetParam(param::CallGuid);
    for (const auto& [command, state] : {std::pair{Code::AnswerCall, CallState::Connected},
                                         {Code::HoldCall, CallState::OnHold},
                                         {Code::AnswerCall, CallState::Connected},
                                         {Code::DropCall, CallState::Disconnected}})
    {
        client->received.clear();
        client->Ask(command, {{param::OwnExt, "101"}, {param::CallGuid, guid}});
        ASSERT_EQ(AwaitCall(*client, "101", state), guid);
    }

    client->Ask(Code::CallComment, {{param::CallGuid, guid}, {param::UserComment, "Перезвонить"}});
    const auto newcomer = office.LogIn();
    newcomer->Ask(Code::RegisterExtension, {{param::OwnExt, "101"}});
    EXPECT_TRUE(std::ranges::none_of(newcomer->received, [&](const CTelegram& telegram) {
        return telegram.GetParam(param::CallGuid) == guid;
    })) << "an ended call is not in progress";
    EXPECT_TRUE(office.Stores("[Note] = 'Перезвонить' AND [PhonebookId] = 3 AND [AbonentId] = 7 AND [Ext] = '101' AND "
                              "[TOrigin] = 4 AND [TTrunk] = 1 AND [Ring] >= 0 AND [GUID] = '" +
                              guid + "'"));
    EXPECT_EQ(office.Count(), 1);
}

TEST_P(Hub, AClientWithoutAccessIsRefusedWhatItAsksAndDialsNothing)
{
    Office office(GetParam());
    office.installation.AddUser("o'neil", "right", {ClientRight});
    office.installation.AddUser("clerk", "right", {100});
    office.server.Start();
    const auto admitted = office.LogIn("o'neil", "right");
    EXPECT_EQ(office.loginResult.GetParam(param::AccessFunctions), "103");
    EXPECT_EQ(admitted->Ask(Code::TimeSync).GetParam(param::CommandResult), "0");

    for (const auto& [login, password, refusal] :
         {std::tuple{"o'neil", "wrong", "Неправильное имя пользователя или пароль."},
          {"nobody", "", "Неправильное имя пользователя или пароль."},
          {"clerk", "right", NoRightToRunText}})
    {
        const auto client = office.LogIn(login, password);
        EXPECT_EQ(office.loginResult.GetParam(param::AccessGranted), "0");
        EXPECT_EQ(office.loginResult.GetParam(param::ErrorMessage), refusal);
        for (const auto& [code, text] : {std::pair{Code::Dial, "Полученная команда не обработана"},
                                         {Code::TimeSync, "Полученная команда не обработана"},
                                         {Code::CallComment, "Полученное сообщение не обработано"}})
        {
            const CTelegram reply =
                client->Ask(code, {{param::OwnExt, "102"}, {param::DialNumber, "5550123"}, {param::TimeStamp, "1"}});
            EXPECT_EQ(reply.GetParam(param::CommandResult), "1") << login << ' ' << static_cast<int>(code);
            EXPECT_EQ(reply.GetParam(param::ErrorMessage), QString(text) + ", т.к. клиент не вошел в систему.");
            EXPECT_EQ(reply.GetParam(param::ServTimeStamp), "");
        }

        office.exchange.CallFromOutside(Customer, "101");
        office.exchange.HangUp("101");
        AwaitCall(*admitted, "101", CallState::Disconnected);
        EXPECT_EQ(client->Ask(Code::RegisterExtension, {{param::OwnExt, "101"}}).GetParam(param::CommandResult), "1");
        EXPECT_TRUE(client->received.empty()) << login;
        EXPECT_EQ(office.exchange.ChannelCount(), 0) << login;
    }
}

TEST(HubServer, DialsUnderTheClientsGuidAndTellsEverybodyOfAWorkCall)
{
    Office office;
    office.server.Start();
    const auto client = office.LogIn();
    const auto colleague = office.LogIn();
    const QString guid = NewGuid();

    client->Ask(Code::Dial, {{param::OwnExt, "101"},
                             {param::DialNumber, "8-812-555-01-41"},
                             {param::CallGuid, guid},
                             {param::WorkCallGuid, "{work}"}});
    EXPECT_EQ(AwaitCall(*client, "101", CallState::InProgress), guid);
    EXPECT_EQ(colleague->Await(Code::WorkCallTaken).GetParam(param::AgentExt), "101");
    ASSERT_TRUE(WaitUntil([&] { return office.exchange.IsRinging("trunk"); }));
    office.exchange.Answer("trunk");
    AwaitCall(*client, "101", CallState::Connected);

    const QString longComment(7000, u'я');
    client->Ask(Code::CallComment, {{param::CallGuid, guid}, {param::UserComment, longComment}});
    EXPECT_EQ(colleague->Await(Code::CallEvent, {{param::UserComment, longComment.left(2000)}}).GetCode(),
              Code::CallEvent);
    client->Ask(Code::WorkCallClosed, {{param::WorkCallGuid, "{work}"}});
    EXPECT_EQ(colleague->Await(Code::WorkCallClosed).GetParam(param::WorkCallGuid), "{work}");

    EXPECT_EQ(office.server.Stop(), 0);
    EXPECT_EQ(office.Count("[DialNumber] = '88125550141' AND [PhonebookId] = 3 AND length([Note]) = 7000"), 1)
        << "a call in progress is stored when the server stops";
}

TEST(HubServer, TransferJoinsAHeldAndAConnectedCallAndElsePassesTheCallOn)
{
    Office office;
    office.server.Start();
    const auto client = office.LogIn();
    const QString customer = office.exchange.CallFromOutside(Customer, "101");
    office.exchange.Answer("101");
    const auto transfer = [&](const QString& ext, const QString& guid, const QString& number = "102") {
        client->Ask(
            Code::TransferCall,
            {{param::OwnExt, ext}, {param::CallGuid, guid}, {param::DialNumber, number}, {param::IsInternal, "1"}});
    };

    const QString answered = AwaitCall(*client, "101", CallState::Connected);
    transfer("101", answered, " - ");
    ASSERT_TRUE(WaitUntil([&] { return office.server.Log().contains("Не указан номер."); }));
    EXPECT_EQ(office.exchange.TalksTo(customer), "101") << "a call is not passed on to nobody";
    transfer("101", answered);
    AwaitCall(*client, "102", CallState::Offering);
    office.exchange.Answer("102");
    office.exchange.SetHold("102", true);
    office.exchange.CallFromPhone("102", "103");
    office.exchange.Answer("103");
    const QString held = AwaitCall(*client, "102", CallState::OnHold);
    while (AwaitCall(*client, "102", CallState::Connected) == held)
        continue;
    transfer("102", held);

    ASSERT_TRUE(WaitUntil([&] { return office.exchange.TalksTo(customer) == "103"; }));
    office.exchange.HangUp(customer);
    EXPECT_TRUE(office.Stores("[Ext] = '103' AND [PhonebookId] = 3"));
    EXPECT_EQ(office.Count(), 4);
}

TEST_P(Hub, ARestrictedUserWatchesTheDepartmentsLinesAndControlsOnlyTheOwnOne)
{
    Office office(GetParam());
    const int user = office.installation.AddUser("ivanova", "secret", {ClientRight});
    office.installation.Db().Run("UPDATE [user] SET [Ext] = '101', [DepartmentId] = 5 WHERE [Id] = @Id; "
                                 "INSERT INTO [user_cti_line] ([UserId], [LineName]) VALUES (@Id, 'CO 1')",
                                 {{"@Id", user}});
    office.exchange.CallFromPhone("101", "103");
    office.server.Start();
    const auto client = office.LogIn("ivanova", "secret");
    EXPECT_EQ(office.loginResult.GetParam(param::OwnExt), "101");

    client->Ask(Code::RegisterExtension, {{param::OwnExt, "101"}});
    EXPECT_EQ(client->Await(Code::LineList).GetParam(param::LineList), "EXT 101\tCO 1");
    const QString own = AwaitCall(*client, "101", CallState::InProgress);

    const QString customer = office.exchange.CallFromOutside(Customer, "102");
    const QString colleagues = AwaitCall(*client, "102", CallState::Offering);
    client->Ask(Code::DropCall, {{param::OwnExt, "101"}, {param::CallGuid, colleagues}});
    EXPECT_TRUE(WaitUntil([&] {
        return office.server.Log().contains("Команда 6007 не выполнена. Звонка " + colleagues +
                                            " нет на линии EXT 101.; (пользователь ivanova, внутренний номер 101)");
    }));
    EXPECT_TRUE(office.exchange.IsRinging("102"));
    office.exchange.HangUp(customer);

    client->Ask(Code::Dial, {{param::OwnExt, "102"}, {param::DialNumber, "5550123"}});
    client->Ask(Code::DropCall, {{param::OwnExt, "101"}, {param::CallGuid, own}});
    AwaitCall(*client, "103", CallState::Disconnected);
    EXPECT_EQ(office.exchange.ChannelCount(), 0);
    EXPECT_TRUE(office.server.Log().contains("Команда 6001 не выполнена."));
}

TEST(HubServer, ALongLineListComesInSeveralMessages)
{
    demo::ExchangePlan plan;
    for (int number = 1000; number < 2500; ++number)
        plan.extensions.insert(QString::number(number), "");
    Office office(DbKind::Sqlite, plan);
    office.server.Start();
    const auto client = office.LogIn();
    client->Ask(Code::RegisterExtension);

    EXPECT_TRUE(WaitUntil([&] {
        qsizetype lines = 0;
        for (const CTelegram& list : client->received)
            lines += SplitString(list.GetParam(param::LineList), u"\t").size();
        return lines == plan.extensions.size() + 1;
    }));
}

TEST(HubServer, GarbageClosesItsOwnSessionOnly)
{
    Office office;
    office.server.Start();
    const auto client = office.LogIn();

    QByteArray noise(300, 0);
    std::ranges::generate(noise, [random = QRandomGenerator(1)]() mutable { return random.bounded(256); });
    for (const QByteArray& bytes : {noise, QByteArray("<CommandRequest><A>" + QByteArray(100'000, 'x'))})
    {
        QTcpSocket intruder;
        intruder.connectToHost(QHostAddress::LocalHost, office.server.Port());
        intruder.write(bytes);
        EXPECT_TRUE(WaitUntil([&] { return intruder.state() == QAbstractSocket::UnconnectedState; }));
    }
    const CTelegram reply = client->Ask(Code::TimeSync, {{param::TimeStamp, "42"}});
    EXPECT_EQ(reply.GetParam(param::TimeStamp), "42");
    EXPECT_TRUE(reply.GetParamDate(param::ServTimeStamp));
}

TEST(HubServer, EventsFlowWhileTheDatabaseIsStalledOrAwayAndNoCallIsLost)
{
    Office office(DbKind::Postgres);
    office.server.Start();
    const auto client = office.LogIn();
    {
        DbTransaction stall(office.installation.Db());
        office.installation.Db().Run("LOCK TABLE [phonebook_phone]");
        office.exchange.CallFromOutside(Customer, "101");
        AwaitCall(*client, "101", CallState::Offering);
    }
    EXPECT_EQ(client->Await(Code::CallEvent, {{param::IsCo, "0"}, {param::PhonebookName, "Орлов"}}).GetCode(),
              Code::CallEvent);

    office.installation.Db().Close();
    test::PostgresServer::Instance().Stop();
    office.exchange.CallFromOutside(Customer, "102");
    for (const char* ext : {"101", "102"})
    {
        office.exchange.HangUp(ext);
        AwaitCall(*client, ext, CallState::Disconnected);
    }
    test::PostgresServer::Instance().Start();
    EXPECT_TRUE(office.Stores("[Ext] = '102' AND [PhonebookId] = 3"));
    EXPECT_EQ(office.Count(), 2);
}

TEST(HubServer, WithoutSaveToDbCallsAreOnlyAnnouncedAndLogged)
{
    Office office;
    office.server.Configure("Connection", "SaveToDb", "0");
    office.server.Configure("Connection", "Log", "1");
    office.server.Start();
    const auto client = office.LogIn();
    office.exchange.CallFromOutside(Customer, "101");
    office.exchange.HangUp("101");
    const QString guid = AwaitCall(*client, "101", CallState::Disconnected);

    EXPECT_EQ(office.server.Stop(), 0);
    EXPECT_EQ(office.Count(), 0);
    EXPECT_TRUE(office.server.Log().contains("CALL_GUID -> " + guid));
}

TEST(HubServer, RefusalsOfTheExchangeAreLoggedWithTheUserAndTheExtension)
{
    Office office;
    office.server.Start();
    const auto client = office.LogIn();
    const auto command = [&](Code code, const QString& ext, const QString& guid, const QString& number = {}) {
        client->Ask(
            code,
            {{param::OwnExt, ext}, {param::CallGuid, guid}, {param::DialNumber, number}, {param::IsInternal, "1"}});
    };
    // Once, with its sender: no bare line beside it.
    const auto logs = [&](Code code, const QString& reason, const QString& ext) {
        const QString line = QString("Команда %1 не выполнена. %2; (пользователь admin, внутренний номер %3)")
                                 .arg(static_cast<int>(code))
                                 .arg(reason, ext);
        return WaitUntil([&] { return office.server.Log().contains(line); }) && office.server.Log().count(reason) == 1;
    };

    const QString customer = office.exchange.CallFromOutside(Customer, "101");
    office.exchange.Answer("101");
    const QString talking = AwaitCall(*client, "101", CallState::Connected);
    command(Code::TransferCall, "101", talking, "55");
    EXPECT_TRUE(logs(Code::TransferCall, "Звонок не переведен: АТС не знает номера 55.", "101"));
    command(Code::Dial, "101", NewGuid(), "55");
    EXPECT_TRUE(logs(Code::Dial, "АТС не выполнила команду Originate: Extension does not exist.", "101"));
    office.exchange.LoseContext(dialplan::HoldContext);
    command(Code::HoldCall, "101", talking);
    EXPECT_TRUE(logs(Code::HoldCall, "В плане набора АТС нет контекста [cti-hold].", "101"));
    EXPECT_EQ(office.exchange.TalksTo(customer), "101");

    // The caller gives up as the operator answers.
    QObject::connect(&office.exchange, &demo::StandInExchange::ActionReceived, &office.exchange,
                     [&](const AmiMessage& action) {
                         if (action.Get(u"Action") == u"Redirect")
                             office.exchange.HangUp(action.Get(u"Channel"));
                     });
    client->received.clear();
    office.exchange.CallFromPhone("103", "102");
    command(Code::AnswerCall, "102", AwaitCall(*client, "102", CallState::Offering));
    EXPECT_TRUE(
        logs(Code::AnswerCall, "АТС не выполнила команду Redirect: No such channel, or unknown command", "102"));
    office.exchange.LoseContext(dialplan::AnswerContext);
    client->received.clear();
    office.exchange.CallFromPhone("103", "102");
    command(Code::AnswerCall, "102", AwaitCall(*client, "102", CallState::Offering));
    EXPECT_TRUE(logs(Code::AnswerCall, "В плане набора АТС нет контекста [cti-answer].", "102"));
    EXPECT_TRUE(office.exchange.IsRinging("102"));
}

TEST(HubServer, RunsOnWhenTheExchangeRefusesItsSecret)
{
    Office office;
    office.server.Configure("Asterisk", "Secret", "outdated");
    test::Program server("TeskTapiHub");

    ASSERT_TRUE(WaitUntil([&] { return office.server.Log().contains("АТС отклонила вход: Authentication failed"); }));
    EXPECT_FALSE(office.server.Log().contains("outdated"));
    EXPECT_EQ(server.Terminate(), 0);
}

TEST(HubServer, DoesNotStartWithoutItsPortOrItsDatabase)
{
    QTcpServer occupant;
    occupant.listen(QHostAddress::LocalHost);
    const QString taken = QString::number(occupant.serverPort());
    for (const auto& [key, value, failure] :
         {std::tuple<QString, QString, QString>{"ServerPort", taken, "Ошибка открытия порта " + taken},
          {"ServerHost", "localhost", "на адресе localhost"},
          {"DBName", "DB/other.sqlite", "other.sqlite"}})
    {
        Office office;
        office.server.Configure("Connection", key, value);
        EXPECT_TRUE(test::ThrownText([&] { office.server.Start(); }).contains(failure)) << qPrintable(key);
        EXPECT_EQ(office.server.Process().Wait(), EXIT_FAILURE);
        EXPECT_TRUE(office.server.Log().contains(failure)) << qPrintable(key);
    }
}

} // namespace
} // namespace velmora::hub
