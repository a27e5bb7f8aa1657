#include "phone/support/ScriptedServer.h"
#include "phone/support/TestClient.h"
#include "support/FakeClock.h"
#include "support/Printers.h"
#include "support/Support.h"

#include <gmock/gmock.h>

namespace velmora::phone {
namespace {

using namespace test;
using testing::ElementsAre;
namespace param = cti::param;

class ServerLink : public testing::Test
{
protected:
    /// Why one attempt at this port fails.
    QString FailureAt(quint16 port, milliseconds loginLimit = 60s)
    {
        LoggedOnSettings settings;
        settings.Options().serverPort = port;
        CServerConnectionManager link(settings, loginLimit);
        std::optional<QString> failure;
        QObject::connect(&link, &CServerConnectionManager::ConnectFailed, [&](const QString& why) { failure = why; });
        link.Connect();
        EXPECT_TRUE(WaitUntil([&] { return failure.has_value(); }));
        EXPECT_FALSE(link.IsConnected());
        return failure.value_or("");
    }

    TestInstallation m_installation;
    ScriptedServer m_server;
};

TEST_F(ServerLink, LogsOnAsTheDatabaseUserAndTakesTheServersExtensionAndClock)
{
    const FakeClock clock(At("2026-12-25 10:00:00"));
    m_server.assignedExt = "205";
    m_server.clockAhead = 2min;
    TestClient client(m_server.Port());

    EXPECT_THAT(Describe({m_server.login}, {param::AppType, param::Login, param::Password}),
                ElementsAre(QString("5002 AppType=3 Login=admin Password=") + TestInstallation::AdminPassword));
    EXPECT_THAT(Describe(m_server.Take(), {param::OwnExt}), ElementsAre("6002 OWN_EXT=205", "6014"));
    EXPECT_TRUE(client.settings.IsOwnExtAssigned());
    EXPECT_TRUE(WaitUntil([&] { return client.settings.GetServerTime() == At("2026-12-25 10:02:00"); }));
}

TEST_F(ServerLink, SaysWhyItCannotConnect)
{
    EXPECT_NE(FailureAt(FreePort()), "");

    m_server.refusal = "Неправильное имя пользователя или пароль.";
    EXPECT_EQ(FailureAt(m_server.Port()), m_server.refusal);

    m_server.answersLogin = false;
    EXPECT_EQ(FailureAt(m_server.Port(), 1ms), "Не удалось подключится к серверу - таймаут");
}

TEST_F(ServerLink, TellsALossAndTheReturnOnceAndForgetsTheCallsInBetween)
{
    const FakeClock clock;
    TestClient client(m_server.Port());
    QStringList told;
    QObject::connect(&client.watchDog, &CWatchDog::LinkLost, [&] { told << "lost"; });
    QObject::connect(&client.watchDog, &CWatchDog::LinkRestored, [&] { told << "restored"; });
    m_server.Send(cti::Code::LineList, {{param::LineList, "EXT 101"}});
    m_server.Send(CallEvent::Ringing().Connect());
    m_server.Take();

    m_server.refusal = "Нет";
    m_server.HangUp();
    int refusals = 0;
    QObject::connect(&client.link, &CServerConnectionManager::ConnectFailed, [&] { ++refusals; });
    ASSERT_TRUE(WaitUntil([&] {
        client.watchDog.Execute();
        return refusals >= 2;
    }));
    EXPECT_THAT(told, ElementsAre("lost"));

    client.callCenter.SendDial({"102", true});
    EXPECT_EQ(ThrownText([&] { client.callCenter.SendCallNote(*client.callCenter.GetCurrentCall()); }),
              "Нет связи с сервером: комментарий не сохранен.");

    m_server.refusal.clear();
    client.Reconnect();
    EXPECT_THAT(told, ElementsAre("lost", "restored"));
    EXPECT_THAT(Describe(m_server.Take()), ElementsAre("6002", "6014"));
    EXPECT_EQ(client.callCenter.GetCurrentCall(), nullptr);
    EXPECT_EQ(client.callCenter.Lines().Find("EXT 101")->calls.FindCurrent(), nullptr);
}

} // namespace
} // namespace velmora::phone
