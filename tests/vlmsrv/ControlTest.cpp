#include "common/DayFile.h"
#include "console/ServerControl.h"
#include "platform/service/InstanceLock.h"
#include "support/CallServerRig.h"
#include "support/DatabaseTest.h"
#include "tools/base/VLMUser.h"
#include "vlmsrv/VLMService.h"

#include <QDBusMessage>

namespace velmora::test {
namespace {

using console::Await;
using console::ServerControl;
using console::ServerLink;
using testing::HasSubstr;

constexpr const char* Password = TestInstallation::AdminPassword;

QString StartFailure(const QString& login, const QString& password)
{
    return ThrownText([&] { ServerControl().StartServer(login, password); });
}

class Seat : public DatabaseTest
{};
VLM_ON_BOTH_ENGINES(Seat);

TEST_P(Seat, GoesToOneUserWithTheRightAndIsFreedWhenHisSocketCloses)
{
    Installation().AddUser("clerk", "secret", {int(ProgramAccess::Desktop)});
    Installation().AddUser("keeper", "secret", {int(ProgramAccess::CallServer)});
    RunningService server;
    EXPECT_EQ(StartFailure("admin", "guess"), WrongPasswordText);
    EXPECT_EQ(StartFailure("clerk", "secret"), NoRightToRunText);

    auto first = ServerLink::Open(Installation().DataDir());
    ASSERT_TRUE(Await(first->Service().Connect("keeper", "secret")));
    EXPECT_EQ(StartFailure("admin", Password),
              "К серверу уже подключен пользователь keeper. Несколько подключений одновременно не допускаются.");
    EXPECT_EQ(Await(first->Service().DevConnections()).size(), 1);

    first.reset();
    EXPECT_TRUE(WaitUntil([] { return StartFailure("admin", Password) == "(nothing thrown)"; }));
    EXPECT_TRUE(server.IsRunning());
}

TEST(CallServer, AStrangerCanNeitherStopItNorReadAPassword)
{
    const TestInstallation installation;
    const VLMDevice device =
        AddConnection("Связь", ConnectionType::Tcp, TcpSettings{.port = FreePort(), .password = "PCCSMDR"});
    RunningService server;
    ServerControl panel;
    panel.StartServer("admin", Password);
    const auto link = panel.FindDeviceConnection(device.id);
    ASSERT_EQ(Await(link->sources.Load()).tcp.password, "PCCSMDR");

    const auto stranger = ServerLink::Open(installation.DataDir());
    EXPECT_EQ(Await(stranger->Service().GetLastError()), "Неопределенная ошибка.");
    for (const char* method : {"Disconnect", "Start", "Stop", "Restart", "DevConnections"})
        EXPECT_EQ(stranger->Service().call(method).errorMessage(), NoRightToRunText) << method;
    console::DeviceLink guessed(stranger->Service().connection(), link->state);
    EXPECT_THROW(Await(guessed.sources.Load()), VLMCommonException);
    EXPECT_EQ(panel.DevConnections().size(), 2);

    const auto others = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(installation.DataDir() + "run") & others);
}

TEST(CallServer, ALocalOneIsLaunchedFromADeepFolderAndEndsWithItsPanel)
{
    const TestInstallation installation;
    const QString deep = installation.TempPath(QString(200, u'd'));
    ASSERT_TRUE(QFile::link(installation.DataDir(), deep));
    qputenv("VELMORA_DATA_DIR", deep.toUtf8());
    VLMSettings::Init(ProgramPath(), FindUserDir(), AsFolder(deep));
    const auto isServed = [&] { return !InstanceLock(deep + "/vlmsrv.lock").IsHeld(); };

    // The second panel comes while the first one's server is still ending.
    for (int panels = 0; panels < 2; ++panels)
    {
        ServerControl panel;
        panel.StartServer("admin", Password);
        EXPECT_THAT(StartFailure("admin", Password).toStdString(), HasSubstr("уже подключен"));
        EXPECT_THAT(ThrownText([&] { panel.StartServer("admin", Password); }).toStdString(),
                    HasSubstr("Еще не все соединения закрыты."));
        EXPECT_EQ(panel.DevConnections().size(), 1);
        EXPECT_TRUE(isServed());
    }
    EXPECT_TRUE(WaitUntil([&] { return !isServed(); }));
}

TEST(CallServer, AServiceThatCannotStartSaysWhyAndFails)
{
    const TestInstallation installation;
    const auto failure = [] {
        Program server("vlmsrv", {"-Foreground"});
        EXPECT_EQ(server.Wait(), 1);
        return server.Output().toStdString();
    };
    {
        const RunningService first;
        EXPECT_THAT(failure(), HasSubstr("Сервер уже работает"));
    }

    WriteFile(installation.DataDir() + "device/device1.ini", "[Device]\nDeviceId = 77\n");
    const std::string noProfiles = "Не найдено ни одного конфигурационного файла для подключения к устройствам.";
    EXPECT_THAT(failure(), HasSubstr(noProfiles));
    const QStringList log = ReadConfigLines(DayFilePath(installation.DataDir() + "ErrorLog/vlmsrv", Clock::Now()));
    EXPECT_THAT(log.join(u'\n').toStdString(), HasSubstr(noProfiles));

    installation.Db().Run("DELETE FROM [user_function]");
    EXPECT_THAT(failure(), HasSubstr(NoRightToRunText));
}

TEST(CallServer, InstallsAndRemovesItsUnit)
{
    const TestInstallation installation;
    const QString unit = installation.TempPath("vlmsrv.service");
    const auto run = [&](const QStringList& switches) {
        return Program("vlmsrv", switches, {"VELMORA_UNIT_DIR=" + installation.TempPath({})}).Wait();
    };
    for (const char* removal : {"-UnregServer", "/regserver"})
    {
        ASSERT_EQ(run({"-postgresql", "/SERVICE"}), 0);
        const std::string text = ReadWholeFile(unit).toStdString();
        for (const char* line : {"ExecStart=[^\n]*vlmsrv[^\n]* -Foreground", "After=[^\n]*postgresql",
                                 "Wants=[^\n]*postgresql", "Restart=on-failure", "User="})
            EXPECT_THAT(text, testing::ContainsRegex(line));
        // Time for its links to be read to their end, and for what they held to be stored.
        EXPECT_THAT(
            text,
            HasSubstr(QString("\nTimeoutStopSec=%1\n").arg(server::VLMService::StopTimeout.count()).toStdString()));
        EXPECT_THAT(text, testing::Not(HasSubstr("User=root")));

        EXPECT_EQ(run({removal}), 0);
        EXPECT_FALSE(FileExists(unit));
    }
}

} // namespace
} // namespace velmora::test
