#include "common/Clock.h"
#include "common/Files.h"
#include "common/db/DbHelper.h"
#include "demo/office/CallGenerator.h"
#include "setup/schema/ServerRoles.h"
#include "support/DatabaseTest.h"
#include "support/PostgresServer.h"
#include "support/Program.h"
#include "support/Support.h"
#include "tools/base/VLMConnectionManager.h"
#include "tools/base/VLMProfile.h"

#include <QDirIterator>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

namespace velmora::setup {
namespace {

using testing::HasSubstr;

constexpr const char* Password = "па'роль;1";

/// Runs the real `vlmsetup` on a data folder that does not exist yet.
class Installer : public testing::TestWithParam<DbKind>
{
protected:
    Installer()
    {
        if (GetParam() != DbKind::Postgres)
            return;
        test::PostgresServer& server = test::PostgresServer::Instance();
        server.Wipe();
        m_init << "--database" << server.DbName();
        m_environment << "PGUSER=" + server.Administrator().login << "PGPASSWORD=" + server.Administrator().password;
    }

    ~Installer() override { DbHelperRelease(); }

    int Run(const QStringList& arguments, const QString& password = Password)
    {
        test::Program program("vlmsetup", arguments, m_environment + QStringList{"VELMORA_PASSWORD=" + password});
        const int exitCode = program.Wait();
        m_output = program.Output().toStdString();
        return exitCode;
    }

    /// Every folder and file with its content.
    std::map<QString, QByteArray> Files() const
    {
        std::map<QString, QByteArray> files;
        for (QDirIterator entry(m_root.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             entry.hasNext();)
        {
            const QString path = entry.next();
            files[path] = FileExists(path) ? ReadWholeFile(path) : QByteArray();
        }
        return files;
    }

    /// As a service does, with the saved logon.
    bool LogOn()
    {
        m_profile = {};
        m_profile.Init(m_dataDir + "settings/db.ini");
        return m_manager.Logon(m_profile, m_dataDir, ProgramAccess::CallServer, nullptr) ==
               VLMConnectionManager::Result::Connected;
    }

    QTemporaryDir m_root;
    QString m_dataDir = m_root.filePath("var/данные/");
    QStringList m_init{"init"};
    QStringList m_environment{"VELMORA_DATA_DIR=" + m_dataDir};
    std::string m_output;
    VLMProfile m_profile;
    VLMConnectionManager m_manager;
};
VLM_ON_BOTH_ENGINES(Installer);

TEST_P(Installer, MakesAnInstallationThatAdminLogsOnToAndNeverMakesItAgain)
{
    ASSERT_EQ(Run(m_init), 0) << m_output;
    const auto installed = Files();

    EXPECT_EQ(Run(m_init, "другой"), 1);
    EXPECT_THAT(m_output, HasSubstr("уже существует"));
    EXPECT_EQ(Run({"init", "--database", "other.sqlite"}), 1);
    EXPECT_THAT(m_output, HasSubstr("уже работает с базой данных"));
    EXPECT_TRUE(Files() == installed);

    ASSERT_TRUE(LogOn()) << m_manager.ErrorMessage();
    EXPECT_TRUE(m_manager.User().CheckAccessRigths(AccessObjectType::Report, 0, 42));
    EXPECT_TRUE(m_manager.User().CheckAccessRigths(AccessObjectType::Refbook, 42, 0));
    EXPECT_FALSE(m_profile.GetBoolParam("Autologon", true));
    EXPECT_FALSE(QFile::permissions(m_profile.FileName()).testFlag(QFile::ReadOther));
    EXPECT_TRUE(QFileInfo(m_dataDir + "cdr/1/in").isDir());
}

TEST_P(Installer, LeavesNothingBehindWhenItFails)
{
    // The password is refused only when the database and most of the folder have been made.
    EXPECT_EQ(Run(m_init, QString(40, 'x')), 1);
    EXPECT_THAT(m_output, HasSubstr("Пароль не сохранен"));
    EXPECT_EQ(Run({"init", "--database", QString("127.0.0.1:%1").arg(test::FreePort())}), 1);
    EXPECT_THAT(m_output, HasSubstr("127.0.0.1"));
    EXPECT_TRUE(Files().empty());

    // A file in the folder's way stops root too, unlike a missing permission.
    test::WriteFile(m_root.filePath("var"), "");
    EXPECT_EQ(Run(m_init), 1);
    EXPECT_THAT(m_output, HasSubstr("Ошибка создания директории"));
    QFile::remove(m_root.filePath("var"));

    if (GetParam() == DbKind::Postgres)
    {
        DbConnection server(test::PostgresServer::Instance().Administrator("postgres"));
        EXPECT_EQ(SuiteRoles(server), QStringList());
    }
    EXPECT_EQ(Run(m_init), 0) << m_output;
}

TEST_P(Installer, AddsUsersAndChangesPasswords)
{
    ASSERT_EQ(Run(m_init), 0) << m_output;
    const QString login = "О'Нил \"Jr\"";
    ASSERT_EQ(Run({"user", login}, "первый"), 0) << m_output;
    ASSERT_EQ(Run({"user", login}, "второй"), 0) << m_output;
    ASSERT_EQ(Run({"user", "Admin"}, "новый"), 0) << m_output;

    ASSERT_TRUE(LogOn()) << "the saved logon follows the password: " << m_manager.ErrorMessage();
    VLMUser user;
    EXPECT_THROW(user.Init(DbGetConnection(), "admin", Password), VLMCommonException);
    EXPECT_THROW(user.Init(DbGetConnection(), login, "первый"), VLMCommonException);
    user.Init(DbGetConnection(), login, "второй");
    EXPECT_FALSE(user.MayRun(ProgramAccess::Desktop));
    if (GetParam() == DbKind::Sqlite)
        return;

    DbGetConnection().Run("CREATE TABLE [later] ([Id] INTEGER)");
    DbConnection asUser({.name = DbGetAddress().name, .login = login, .password = "второй"});
    EXPECT_NO_THROW(asUser.Run("p_ins_company"));
    EXPECT_NO_THROW(asUser.Run("INSERT INTO [later] VALUES (1)"));
    EXPECT_THROW(asUser.Run("DELETE FROM [sys_proc]"), DbException);
    EXPECT_THROW(asUser.Run("DROP TABLE [later]"), DbException);

    EXPECT_EQ(Run({"user", test::PostgresServer::Instance().Administrator().login}), 1);
    EXPECT_THAT(m_output, HasSubstr("не входит в группу"));
}

TEST_P(Installer, AddsAnExchangeOrSaysWhatIsWrongWithIt)
{
    ASSERT_EQ(Run(m_init), 0) << m_output;
    test::WriteFile(m_dataDir + "config/Завод/Квант 1.5[2.1].ini", "");
    const auto exchange = [](const char* name, const char* recordTemplate, const char* protocol, const char* setting) {
        return QStringList{"exchange", name, "--template", recordTemplate, "--protocol", protocol, "--set", setting};
    };
    const char* quantum = "Завод/Квант 1.5[2.1]";

    const std::pair<QStringList, const char*> refusals[] = {
        {exchange("атс", quantum, "TCP", "TcpPort=23"), "уже существует"},
        {exchange("Склад", "Завод/Квант", "TCP", "TcpPort=23"), quantum},
        {exchange("Склад", quantum, "UDP", "TcpPort=23"), "Неизвестный протокол"},
        {exchange("Склад", quantum, "TCP", "Port=23"), "Неизвестный параметр 'Port'"},
        {exchange("Склад", quantum, "TCP", "TcpHost=localhost"), "Неверный IP-адрес 'localhost'"},
        {exchange("Склад", quantum, "FILE", "FileOutDir=/dev/null/out"), "Ошибка создания директории"},
    };
    for (const auto& [arguments, message] : refusals)
    {
        EXPECT_EQ(Run(arguments), 1);
        EXPECT_THAT(m_output, HasSubstr(message));
    }
    ASSERT_EQ(Run(exchange("Склад", quantum, "tcp", "TcpPassword=a=b")), 0) << m_output;
    ASSERT_EQ(Run(exchange("Цех", quantum, "FILE", "FileInDir=asterisk/*.txt")), 0) << m_output;
    EXPECT_TRUE(QFileInfo(m_dataDir + "asterisk").isDir());
    EXPECT_THAT(QDir(m_dataDir + "asterisk").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), testing::IsEmpty());

    ASSERT_TRUE(LogOn());
    const DbRecordset device = DbGetConnection().OpenRecordset("SELECT * FROM [device] WHERE [Name] = 'Склад'");
    ASSERT_EQ(device.GetRecordCount(), 1);
    EXPECT_EQ(device.GetString("DeviceModelName"), "Квант 1.5");
    EXPECT_EQ(device.GetString("DeviceVersion"), "2.1");
    EXPECT_TRUE(device.GetBool("CheckUniqueCDR"));
    EXPECT_EQ(QDir(m_dataDir + "cdr").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);

    VLMProfile profile;
    ASSERT_TRUE(profile.Init(m_dataDir + QString("device/device%1.ini").arg(device.GetInt("Id"))));
    profile.SetSection("Device");
    EXPECT_EQ(profile.GetLongParam("DeviceId"), device.GetInt("Id"));
    EXPECT_EQ(profile.GetParam("Protocol"), "TCP");
    EXPECT_EQ(profile.GetParam("TcpPassword"), "a=b");
}

TEST_P(Installer, SwitchesThePluginOnForEveryUser)
{
    ASSERT_EQ(Run(m_init), 0) << m_output;
    ASSERT_EQ(Run({"plugin"}), 0) << m_output;
    EXPECT_EQ(Run({"plugin"}), 1) << "its tables exist";
    EXPECT_THAT(m_output, HasSubstr("Модуль VLMCustPlug уже включен."));

    ASSERT_TRUE(LogOn());
    EXPECT_GT(DbGetConnection().ScalarInt("SELECT COUNT(*) FROM [cc_user_area]"), 0);
}

TEST_P(Installer, PricesEveryCallOfTheDemonstrationOffice)
{
    const DateTime today = Clock::Today();
    ASSERT_EQ(Run(m_init << "--demo"), 0) << m_output;
    ASSERT_TRUE(LogOn());
    DbConnection& db = DbGetConnection();
    const auto count = [&db](const QString& rows) { return db.ScalarInt("SELECT COUNT(*) FROM " + rows); };

    const DateTime day = WeekStart(today - days(30));
    const std::vector<demo::OfficeCall> calls = demo::CallsOfDay(day);
    DbRecordset stored =
        db.OpenRecordset("SELECT * FROM [pbx_call] WHERE [CallDate] = @Day ORDER BY [Id]", {{"@Day", day}});
    ASSERT_EQ(stored.GetRecordCount(), std::ssize(calls));
    for (const demo::OfficeCall& call : calls)
    {
        SCOPED_TRACE(demo::SmdrLine(call).toStdString());
        EXPECT_EQ(stored.GetDateTime("CallDateTime"), call.start);
        EXPECT_EQ(stored.GetString("DialNumber"), call.number);
        EXPECT_EQ(stored.GetString("AcctCode"), call.accountCode);
        EXPECT_EQ(stored.GetIntOrZero("Ring"), call.ring.count());
        EXPECT_EQ(stored.GetInt("Duration"), call.trunk.isEmpty() ? 0 : call.duration.count());
        stored.MoveNext();
    }

    EXPECT_EQ(count("[pbx_call] WHERE [CallStatusId] <> 1 OR [AbonentId] IS NULL"), 0);
    // Every outgoing call is charged by its own zone: 8-800 numbers are free, and a country's code prices only the
    // long-distance calls that no longer code claims.
    const QString outgoing = "[pbx_call] JOIN [tel_code] ON [tel_code].[Id] = [TelCodeId] "
                             "JOIN [pbx_call_info] ON [CallId] = [pbx_call].[Id] "
                             "JOIN [zone_code] ON [zone_code].[Id] = [ZoneCodeId] WHERE [CallDirectionId] = 2 AND ";
    EXPECT_GT(count(outgoing + "[tel_code].[Full_code] = '7800'"), 0);
    EXPECT_EQ(count(outgoing + "[tel_code].[Full_code] = '7800' AND ([Cost] <> 0 OR [VatAmount] <> 0)"), 0);
    EXPECT_EQ(count(outgoing + "[tel_code].[Full_code] <> '7800' AND [Duration] > 5 AND [VatAmount] <= 0"), 0);
    EXPECT_EQ(count(outgoing + "[zone_code].[Full_code] = '7' AND "
                               "([CallCategoryId] <> 3 OR [tel_code].[Full_code] = '7800')"),
              0);
    EXPECT_EQ(count(outgoing + "1 = 1"), count("[pbx_call] WHERE [CallDirectionId] = 2"));
    EXPECT_EQ(count("[phonebook] WHERE [Id] NOT IN (SELECT COALESCE([PhonebookId], 0) FROM [pbx_call])"), 0);
    EXPECT_EQ(count("[cti_call]"), count("[pbx_call]"));
    // The telephony server's record of a call between two extensions says so, as the exchange's does.
    EXPECT_GT(count("[pbx_call] WHERE [CallDirectionId] = 3"), 0);
    EXPECT_EQ(count("[cti_call] WHERE [TOrigin] = 2"), count("[pbx_call] WHERE [CallDirectionId] = 3"));

    VLMUser salesManager;
    salesManager.Init(db, "kuznetsov", Password);
    EXPECT_GT(count(QString("[abonent] WHERE [DepartmentId] = %1").arg(salesManager.DepartmentId())), 0);
}

TEST(InstallerCommandLine, ExplainsItself)
{
    const std::pair<QStringList, int> cases[] = {
        {{"--help"}, 0},
        {{}, 2},
        {{"install"}, 2},
        {{"init", "--fast"}, 2},
        {{"user"}, 2},
        {{"user", "a", "--demo"}, 2},
        {{"exchange", "a", "--protocol", "TCP"}, 2},
    };
    for (const auto& [arguments, exitCode] : cases)
    {
        test::Program program("vlmsetup", arguments);
        EXPECT_EQ(program.Wait(), exitCode) << arguments.join(' ');
        EXPECT_THAT(program.Output().toStdString(), HasSubstr("vlmsetup init [--database"));
    }
}

TEST(InstallerCommandLine, AsksForThePasswordTwiceOnATerminalOnly)
{
    const QTemporaryDir dataDir;
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_TRUE(terminal >= 0 && grantpt(terminal) == 0 && unlockpt(terminal) == 0);

    const std::tuple<QString, std::string_view, const char*> cases[] = {
        {"/dev/null", "", "Нет терминала"},
        {ptsname(terminal), "один\nдва\n", "Пароли не совпадают"},
        {ptsname(terminal), "один\nодин\n", "Пользователь: admin"},
    };
    for (const auto& [input, typed, answer] : cases)
    {
        test::Program shell(
            "/bin/sh", {"-c", R"(unset VELMORA_PASSWORD; exec "$0" init < "$1")", test::ProgramPath("vlmsetup"), input},
            {"VELMORA_DATA_DIR=" + dataDir.path()});
        ASSERT_TRUE(test::WaitUntil([&shell] { return !shell.Output().isEmpty(); }));
        ASSERT_EQ(write(terminal, typed.data(), typed.size()), std::ssize(typed));
        shell.Wait();
        EXPECT_THAT(shell.Output().toStdString(), HasSubstr(answer));
    }
    close(terminal);
}

} // namespace
} // namespace velmora::setup
