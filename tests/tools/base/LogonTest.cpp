#include "common/Files.h"
#include "common/db/DbHelper.h"
#include "common/db/DbTransaction.h"
#include "support/DatabaseTest.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/base/SavedPassword.h"
#include "tools/base/UserPassword.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/ui/LogonDialogs.h"

#include <QLineEdit>

#include <atomic>
#include <future>

namespace velmora {

using namespace test;
using enum VLMConnectionManager::Result;

namespace {

constexpr auto Desktop = ProgramAccess::Desktop;
constexpr const char* Password = "д'Арк; ключ=1";

void Enter(QDialog& dialog, const QString& login, const QString& password)
{
    Type(dialog, "login", login);
    Type(dialog, "password", password);
    Click(dialog, "OK");
}

} // namespace

class Logon : public DatabaseTest
{
protected:
    Logon()
    {
        Installation().AddUser("olga", Password, {static_cast<int>(Desktop)});
        m_profile.Init(Installation().DataDir() + "settings/db.ini");
        m_profile.SetSection("connection");
        m_profile.SetParam("Autologon", false);
    }

    VLMConnectionManager::Result StartDesktop()
    {
        return m_manager.Logon(m_profile, Installation().DataDir(), Desktop, &m_dialogs);
    }

    /// Why a service does not start; empty when it does.
    QString ServiceFailure()
    {
        VLMConnectionManager manager;
        const auto result = manager.Logon(m_profile, Installation().DataDir(), ProgramAccess::CallServer, nullptr);
        return result == Connected ? QString() : manager.ErrorMessage();
    }

    VLMProfile m_profile;
    VLMConnectionManager m_manager;
    LogonDialogs m_dialogs;
    MessageBoxes m_boxes;
};
VLM_ON_BOTH_ENGINES(Logon);

TEST_P(Logon, ARememberedPasswordServesTheNextStartAndFollowsAChange)
{
    OnDialog([](QDialog& dialog) {
        SaveScreenshot(dialog, "login");
        Click(dialog, "Параметры >>");
        Click(dialog, "Запомнить пароль");
        SaveScreenshot(dialog, "login-options");
        Enter(dialog, "olga", Password);
    });
    ASSERT_EQ(StartDesktop(), Connected);
    ASSERT_EQ(StartDesktop(), Connected);

    OnDialog([](QDialog& dialog) {
        for (const auto& [old, repeated] :
             {std::pair{"д'арк; ключ=1", "новый"}, {Password, "Новый"}, {Password, "новый"}})
        {
            Type(dialog, "oldPassword", old);
            Type(dialog, "newPassword", "новый");
            Type(dialog, "repeatedPassword", repeated);
            SaveScreenshot(dialog, "change-password");
            Click(dialog, "OK");
        }
    });
    ASSERT_TRUE(m_dialogs.ChangePassword(m_manager));
    EXPECT_EQ(m_boxes.Take(), (QStringList{"Неправильно введен старый пароль.",
                                           "Повторный ввод пароля не соответствует первому. Введите пароль еще раз."}));

    EXPECT_EQ(StartDesktop(), Connected);
    EXPECT_FALSE(m_manager.TryLogon("olga", Password, false));
    EXPECT_EQ(Db().ScalarInt("SELECT count(*) FROM [user] WHERE [Password] LIKE '%новый%'"), 0);
    EXPECT_EQ(ServiceFailure(), "") << "a desktop's user took the services' logon";
}

TEST_P(Logon, RefusalsSayWhyAndLeaveNoTrace)
{
    Installation().AddUser("guest", "guest", {200});
    m_profile.Save();
    OnDialog([&](QDialog& dialog) {
        Click(dialog, "Запомнить пароль");
        Enter(dialog, "olga", "wrong");
        Enter(dialog, "olga", "");
        Enter(dialog, "nobody' OR '1'='1", Password);
        Enter(dialog, "guest", "guest");
    });
    EXPECT_EQ(StartDesktop(), Cancelled);
    EXPECT_EQ(m_boxes.Take(), (QStringList{WrongPasswordText, WrongPasswordText, WrongPasswordText, NoRightToRunText}));
    EXPECT_FALSE(m_profile.IsModified());

    ASSERT_TRUE(m_manager.TryLogon("olga", Password, false));
    EXPECT_FALSE(m_manager.User().HasFunction(200));
}

TEST_P(Logon, APasswordThatDoesNotFitIsNotSaved)
{
    const QString tooLong(33, u'я');
    Installation().AddUser("olga", tooLong);
    OnDialog([&](QDialog& dialog) {
        Click(dialog, "Запомнить пароль");
        Enter(dialog, "olga", tooLong);
    });
    EXPECT_EQ(StartDesktop(), Connected);
    EXPECT_EQ(m_boxes.Take(), QStringList{PasswordNotSavedText});
    EXPECT_EQ(m_profile.GetParam("Password"), "");
    EXPECT_FALSE(m_profile.GetBoolParam("Autologon"));
}

TEST_P(Logon, AnotherSchemaVersionIsRefusedByItsText)
{
    for (const auto& [minor, refusal] : {std::pair{"80", "База данных устарела."},
                                         {"100", "База данных устарела."},
                                         {"82", "Вы используете устаревшую версию программы."},
                                         {"9", "Вы используете устаревшую версию программы."}})
    {
        Db().Run("UPDATE [settings] SET [AppVersionMin] = @Minor", {{"@Minor", minor}});
        EXPECT_TRUE(ServiceFailure().startsWith(refusal)) << minor;
    }
}

TEST_P(Logon, AnotherUserIsCheckedThroughTheOpenConnection)
{
    VLMUser user;
    EXPECT_EQ(ThrownText([&] { user.Init(Db(), "olga", "wrong"); }), WrongPasswordText);
    user.Init(Db(), "OLGA", Password);
    EXPECT_EQ(user.DepartmentId(), -1);

    Db().Run("INSERT INTO [user_refbook] ([UserId], [AccessRefbookId]) VALUES (@Id, 5)", {{"@Id", user.Id()}});
    Db().Run("INSERT INTO [user_report] ([UserId], [ReportId]) VALUES (@Id, 7)", {{"@Id", user.Id()}});
    user.Init(Db(), "olga", Password);
    using enum AccessObjectType;
    const std::tuple<AccessObjectType, int, int, bool> cases[] = {
        {Function, 0, 100, true}, {Function, 100, 101, false}, {Report, 0, 7, true},   {Report, 0, 8, false},
        {Report, 5, 8, true},     {Refbook, 5, 9, true},       {Refbook, 9, 5, false}, {Refbook, 0, 9, true},
    };
    for (const auto& [type, group, object, granted] : cases)
        EXPECT_EQ(user.CheckAccessRigths(type, group, object), granted) << group << ' ' << object;
}

TEST_P(Logon, AnEmptyPasswordIsNoPasswordExceptOnTheServer)
{
    OnDialog([](QDialog& dialog) { Enter(dialog, "olga", Password); });
    ASSERT_EQ(StartDesktop(), Connected);
    if (GetParam() == DbKind::Postgres)
    {
        EXPECT_EQ(ThrownText([&] { m_manager.ChangePassword(""); }), EmptyServerPasswordText);
        EXPECT_TRUE(m_manager.TryLogon("olga", Password, false)) << "the role lost its password";
        return;
    }
    m_manager.ChangePassword("");
    EXPECT_TRUE(m_manager.TryLogon("olga", "", false));
    EXPECT_FALSE(m_manager.TryLogon("olga", Password, false));
}

TEST_P(Logon, AReconnectLeavesTheOtherThreadsAtWork)
{
    EXPECT_FALSE(m_manager.Reconnect()) << "nobody has logged on";
    OnDialog([](QDialog& dialog) { Enter(dialog, "olga", Password); });
    ASSERT_EQ(StartDesktop(), Connected);

    // The writer works through the whole reconnection, inside one transaction.
    std::promise<void> begun;
    std::atomic<bool> isReconnected = false;
    auto writer = std::async(std::launch::async, [&] {
        DbTransaction transaction(DbGetConnection());
        int rows = 0;
        for (; rows == 0 || !isReconnected; ++rows)
        {
            DbGetConnection().Run("INSERT INTO [config] ([ParamName]) VALUES (@Name)",
                                  {{"@Name", "written " + QString::number(rows)}});
            if (rows == 0)
                begun.set_value();
        }
        transaction.Commit();
        return rows;
    });
    begun.get_future().wait();
    EXPECT_TRUE(m_manager.Reconnect()) << m_manager.ErrorMessage();
    isReconnected = true;

    int rows = 0;
    EXPECT_NO_THROW(rows = writer.get());
    EXPECT_EQ(Db().ScalarInt("SELECT count(*) FROM [config] WHERE [ParamName] LIKE 'written %'"), rows);
}

TEST(FileLogon, AMissingOrForeignFileIsNamedAndLeftAlone)
{
    const TestInstallation installation;
    const auto failure = [&](const QString& dbName) {
        VLMProfile profile;
        profile.SetSection("connection");
        profile.SetParam("DBName", dbName);
        VLMConnectionManager manager;
        EXPECT_EQ(manager.Logon(profile, installation.DataDir(), Desktop, nullptr), Failed);
        return manager.ErrorMessage();
    };

    const QString path = installation.DataDir() + "DB/Old.MDB";
    EXPECT_EQ(failure("AppData\\DB\\Old.MDB"), "Не найден файл базы данных '" + path + "'");
    EXPECT_FALSE(FileExists(path));

    const QByteArray foreign(4096, 'x');
    WriteFile(path, foreign);
    EXPECT_EQ(failure("DB\\Old.MDB"), "Файл '" + path + "' не является базой данных SQLite.");
    EXPECT_EQ(ReadWholeFile(path), foreign);
}

TEST(FileLogon, OnlyOkChoosesADatabase)
{
    const TestInstallation installation;
    VLMProfile profile;
    VLMConnectionManager manager;
    LogonDialogs dialogs;
    const auto choose = [&](const QString& button) {
        OnDialog([&, button](QDialog& dialog) {
            ChooseFile(installation.Address().name);
            Click(dialog, "browse");
            SaveScreenshot(dialog, "select-database");
            Click(dialog, button);
        });
    };

    choose("Отмена");
    EXPECT_EQ(manager.Logon(profile, installation.DataDir(), Desktop, &dialogs), Cancelled);
    EXPECT_EQ(manager.DbName(), "");

    choose("OK");
    ExpectDialog([](QDialog& dialog) { return dialog.objectName() == "LoginDialog"; },
                 [](QDialog& dialog) { Enter(dialog, "admin", TestInstallation::AdminPassword); });
    EXPECT_EQ(manager.Logon(profile, installation.DataDir(), Desktop, &dialogs), Connected);
    EXPECT_EQ(profile.GetParam("DBName"), installation.Address().name);
}

} // namespace velmora
