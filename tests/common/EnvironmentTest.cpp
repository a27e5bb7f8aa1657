#include "common/DayFile.h"
#include "common/FileLogger.h"
#include "common/Files.h"
#include "common/app/AppEnvironment.h"
#include "common/app/WatchDog.h"
#include "platform/service/ServiceCommandLine.h"
#include "platform/service/SystemdUnit.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/PostgresServer.h"
#include "support/Support.h"
#include "tools/base/VLMSettings.h"

namespace velmora {

using namespace test;
using testing::HasSubstr;

namespace {

const ProgramFiles Desktop{.profileName = "pbxapp.ini", .logName = "pbxapp", .perUser = true};

} // namespace

TEST(Environment, SaysWhatIsMissingAndCreatesNothing)
{
    const TestInstallation installation;
    const QString programDir = installation.TempPath("program/");
    const QString pointer = programDir + "datadir.txt";
    VLMSettings::Init(programDir, {}, {});
    qunsetenv("VELMORA_DATA_DIR");
    const auto failure = [] { return ThrownText([] { CAppEnvironment().Init(Desktop); }); };

    EXPECT_EQ(failure(), "Ошибка чтения файла '" + pointer + "'");
    WriteFile(pointer, "");
    EXPECT_EQ(failure(), "Ошибка чтения файла '" + pointer + "'");
    WriteFile(pointer, "no\\such\r\n");
    EXPECT_EQ(failure(), "Не найден рабочий каталог программы: '" + programDir + "no/such/'");
    EXPECT_EQ(QDir(programDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"datadir.txt"});
    WriteFile(pointer, installation.DataDir().toUtf8());
    EXPECT_EQ(failure(), "Ошибка чтения профайла '" + FindUserDir() + "settings/pbxapp.ini'");
}

TEST(Environment, SaysWhyItsLogCannotStart)
{
    const TestInstallation installation;
    const FakeClock clock(At("2026-12-26 10:00"));
    const QString logDir = FindUserDir() + "ErrorLog/pbxapp/";
    WriteFile(logDir + "2026", "");
    EXPECT_EQ(ThrownText([] { CAppEnvironment().Init(Desktop); }),
              "Ошибка инициализации объекта FileLogger: Ошибка создания директории '" + logDir + "2026/12'");
}

TEST(Environment, KeepsAUsersSettingsAndLogsOn)
{
    const TestInstallation installation;
    installation.Db().Run("UPDATE [settings] SET [DefaultCountryCode] = '7, 375', [InternationalPrefix] = '810, '");
    {
        CAppEnvironment first;
        first.Init(Desktop);
        first.SetMiscParam("Layout", "0,130");
        EXPECT_TRUE(SaveProfileOrLog(first.Profile()));
    }

    CAppEnvironment environment;
    environment.Init(Desktop);
    EXPECT_EQ(environment.GetMiscParam("Layout"), "0,130");
    EXPECT_TRUE(FileExists(DayFilePath(FindUserDir() + "ErrorLog/pbxapp", Clock::Now())));
    ASSERT_EQ(environment.Logon(environment.DbProfile(), ProgramAccess::Desktop, nullptr),
              VLMConnectionManager::Result::Connected);
    EXPECT_EQ(environment.Dialing().countryCodes, (QStringList{"7", "375"}));
    EXPECT_EQ(environment.Dialing().internationalPrefixes, QStringList{"810"});
}

TEST(Environment, ALogonGoesOnWhenItsProfileCannotBeSaved)
{
    const TestInstallation installation;
    CAppEnvironment environment;
    environment.Init(Desktop);
    VLMProfile unsavable;
    EXPECT_FALSE(unsavable.Init(installation.TempPath("gone/db.ini")));
    environment.DbProfile().SetSection("connection");
    unsavable.SetSection("connection");
    for (const VLMProfile::Param& param : environment.DbProfile().GetParams())
        unsavable.SetParam(param.name, param.value);

    ASSERT_EQ(environment.Logon(unsavable, ProgramAccess::Desktop, nullptr), VLMConnectionManager::Result::Connected)
        << environment.ConnectionManager().ErrorMessage();
    EXPECT_TRUE(unsavable.IsModified());
    EXPECT_THAT(ReadConfigLines(DayFilePath(environment.LogDir(), Clock::Now())).join(u'\n').toStdString(),
                HasSubstr("Ошибка записи в файл '" + unsavable.FileName().toStdString() + "'"));
}

TEST(WatchDog, LogsALastingLossAndItsEndOnce)
{
    const TestInstallation installation(DbKind::Postgres);
    FakeClock clock(At("2026-12-26 10:00"));
    ASSERT_TRUE(CreateFileLogger(installation.TempPath("log")));
    ConnectionWatch watch;
    const auto outageOf = [&](int tests) {
        PostgresServer::Instance().Stop();
        for (int test = 0; test < tests + 2; ++test)
        {
            if (test == tests)
                PostgresServer::Instance().Start();
            clock.Advance(6s);
            watch.CheckConnection();
        }
        return ReadConfigLines(DayFilePath(installation.TempPath("log"), Clock::Now()));
    };

    EXPECT_EQ(outageOf(4), QStringList());
    const QStringList log = outageOf(8);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith("WatchDog\t0x0\tСоединение с базой данных разорвано."));
    EXPECT_TRUE(log[1].endsWith("WatchDog\t0x0\tСоединение с базой данных восстановлено."));
}

TEST(Service, ReadsItsSwitches)
{
    using enum ServiceCommandLine::Action;
    const std::tuple<QStringList, ServiceCommandLine::Action, QString> cases[] = {
        {{}, RunLocal, ""},
        {{"-foreground"}, RunService, ""},
        {{"-first", "/postgresql", "/SERVICE", "-later"}, Install, "postgresql"},
        {{"-Service", "-UnregServer"}, Remove, ""},
    };
    for (const auto& [arguments, action, dependency] : cases)
    {
        const auto commandLine = ServiceCommandLine::Parse(arguments);
        EXPECT_EQ(commandLine.action, action) << arguments.join(u' ');
        EXPECT_EQ(commandLine.dependency, dependency);
    }
}

TEST(Service, NoValueBreaksOutOfItsLineOfTheUnit)
{
    SystemdUnit unit{.program = "/opt/100% \"ours\"/vlmsrv", .account = "velmora", .dependency = "postgresql"};
    EXPECT_THAT(unit.Text().toStdString(), HasSubstr(R"(ExecStart="/opt/100%% \"ours\"/vlmsrv" -Foreground)"));
    EXPECT_THAT(unit.Text().toStdString(), HasSubstr("After=network-online.target postgresql.service\n"));

    unit.dependency = "x\nUser=root";
    EXPECT_THROW(unit.Text(), VLMCommonException);
}

} // namespace velmora
