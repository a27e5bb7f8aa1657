#include "support/TestInstallation.h"

#include "common/FileLogger.h"
#include "common/Files.h"
#include "common/db/DbHelper.h"
#include "setup/schema/Installation.h"
#include "support/PostgresServer.h"
#include "support/Support.h"
#include "tools/base/VLMSettings.h"

namespace velmora::test {

namespace {

constexpr const char* DbFile = "DB/calls2.sqlite";

/// Installing takes far longer than copying, so a process does it once.
const QByteArray& NewDatabaseFile()
{
    static const QByteArray content = [] {
        const QTemporaryDir folder;
        const QString path = folder.filePath("calls2.sqlite");
        setup::CreateDatabase({.name = path}, TestInstallation::AdminPassword);
        return ReadWholeFile(path);
    }();
    return content;
}

} // namespace

TestInstallation::TestInstallation(DbKind kind)
    : m_root(QDir::tempPath() + "/velmora-test-XXXXXX")
{
    qputenv("VELMORA_DATA_DIR", DataDir().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_root.filePath("config").toUtf8());
    VLMSettings::Init(ProgramPath(), FindUserDir(), DataDir());
    CreateDirPath(FindUserDir() + "settings");
    CreateDirPath(TempPath({}));

    if (kind == DbKind::Sqlite)
    {
        setup::CreateDataFolder(ProgramPath(), DataDir(), DbFile, AdminPassword, setup::Autologon::On);
        m_address = {.name = DataDir() + DbFile};
        WriteFile(m_address.name, NewDatabaseFile());
    }
    else
    {
        PostgresServer& server = PostgresServer::Instance();
        server.ResetDatabase(AdminPassword);
        setup::CreateDataFolder(ProgramPath(), DataDir(), server.DbName(), AdminPassword, setup::Autologon::On);
        m_address = {.name = server.DbName(), .login = setup::AdminLogin, .password = AdminPassword};
    }
    DbHelperInit(m_address);
}

TestInstallation::~TestInstallation()
{
    DbHelperRelease();
    ReleaseFileLogger();
    qunsetenv("VELMORA_DATA_DIR");
}

DbConnection& TestInstallation::Db() const
{
    // A program that ran in this process has logged out.
    if (!DbHelperIsInitialized())
        DbHelperInit(m_address);
    return DbGetConnection();
}

QString TestInstallation::DataDir() const
{
    return m_root.filePath("data/");
}

QString TestInstallation::TempPath(const QString& name) const
{
    return m_root.filePath("scratch/" + name);
}

int TestInstallation::AddUser(const QString& login, const QString& password, std::initializer_list<int> functions) const
{
    const bool isFile = m_address.Kind() == DbKind::Sqlite;
    const int id = setup::SetUpUser(isFile ? m_address : PostgresServer::Instance().Administrator(), login, password);
    for (const int function : functions)
    {
        Db().Run("INSERT INTO [user_function] ([UserId], [AccessFunctionId]) VALUES (@UserId, @Function)",
                 {{"@UserId", id}, {"@Function", function}});
    }
    return id;
}

} // namespace velmora::test
