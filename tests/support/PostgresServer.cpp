#include "support/PostgresServer.h"

#include "common/Files.h"
#include "common/db/DbConnection.h"
#include "common/db/DbException.h"
#include "setup/schema/Installation.h"
#include "support/Support.h"

#include <QDeadlineTimer>
#include <QDir>

#include <fcntl.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace velmora::test {

namespace {

constexpr const char* AdministratorLogin = "postgres";
constexpr const char* AdministratorPassword = "throw-away";

QString ToolPath(const QString& name)
{
    const QDir versions("/usr/lib/postgresql");
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed))
    {
        if (QString path = versions.filePath(version + "/bin/" + name); FileExists(path))
            return path;
    }
    throw VLMCommonException("PostgreSQL is not installed: no " + name);
}

/// The server refuses to run as root.
const passwd* UnprivilegedAccount()
{
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

/// Starts a tool of the server in the folder, with its output in "log"; it ends at once when this process does.
pid_t Spawn(const QString& folder, const QString& tool, QStringList arguments)
{
    arguments.prepend(ToolPath(tool));
    std::vector<QByteArray> texts;
    std::vector<char*> argv;
    for (const QString& argument : arguments)
        argv.push_back(texts.emplace_back(argument.toUtf8()).data());
    argv.push_back(nullptr);
    const QByteArray directory = folder.toUtf8();
    const passwd* account = UnprivilegedAccount();

    const pid_t child = fork();
    if (child != 0)
        return child;

    if (chdir(directory) != 0 || (account && (setgid(account->pw_gid) != 0 || setuid(account->pw_uid) != 0)))
        _exit(EXIT_FAILURE);
    prctl(PR_SET_PDEATHSIG, SIGQUIT);
    const int log = open("log", O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    close_range(STDERR_FILENO + 1, ~0U, 0);
    execv(argv[0], argv.data());
    _exit(EXIT_FAILURE);
}

VLMCommonException StartFailure(const QTemporaryDir& folder)
{
    return VLMCommonException("PostgreSQL did not start:\n" + QString::fromUtf8(ReadWholeFile(folder.filePath("log"))));
}

void DropRoles(DbConnection& db, const QString& condition)
{
    for (const DbRecordset& role : db.OpenRecordset("SELECT quote_ident(rolname) FROM pg_roles WHERE NOT rolsuper AND "
                                                    "rolname NOT LIKE 'pg\\_%' AND " +
                                                    condition))
        db.Run("DROP ROLE " + role.GetString(0));
}

} // namespace

PostgresServer& PostgresServer::Instance()
{
    static PostgresServer server;
    return server;
}

PostgresServer::PostgresServer()
    : m_folder(QDir::tempPath() + "/velmora-postgres-XXXXXX")
    , m_port(FreePort())
{
    WriteFile(m_folder.filePath("password"), AdministratorPassword);
    if (const passwd* account = UnprivilegedAccount())
    {
        for (const QString& path : {m_folder.path(), m_folder.filePath("password")})
            std::ignore = chown(path.toUtf8(), account->pw_uid, account->pw_gid);
    }

    int status = 0;
    waitpid(Spawn(m_folder.path(), "initdb",
                  {"--pgdata=data", "--username", AdministratorLogin, "--pwfile=password", "--auth=scram-sha-256",
                   "--encoding=UTF8", "--locale=C", "--no-sync"}),
            &status, 0);
    if (status != 0)
        throw StartFailure(m_folder);
    Start();
}

PostgresServer::~PostgresServer()
{
    Stop();
}

QString PostgresServer::DbName() const
{
    return QString("127.0.0.1:%1").arg(m_port);
}

DbAddress PostgresServer::Administrator(const QString& catalog) const
{
    return {.name = DbName(), .login = AdministratorLogin, .password = AdministratorPassword, .catalog = catalog};
}

void PostgresServer::Stop()
{
    if (m_process == 0)
        return;
    kill(m_process, SIGINT);
    waitpid(std::exchange(m_process, 0), nullptr, 0);
}

void PostgresServer::Start()
{
    if (m_process != 0)
        return;

    // A benchmark asks for durable commits; a test has no use for them.
    const QString fsync = qEnvironmentVariableIsSet("VELMORA_DURABLE_POSTGRES") ? "on" : "off";
    m_process = Spawn(m_folder.path(), "postgres",
                      {"-D", "data", "-h", "127.0.0.1", "-p", QString::number(m_port), "-k", "", "--fsync=" + fsync,
                       "--dynamic_shared_memory_type=mmap"});
    for (const QDeadlineTimer deadline(2min);; std::this_thread::sleep_for(10ms))
    {
        try
        {
            DbConnection(Administrator("postgres")).Open();
            return;
        }
        catch (const DbException&)
        {
            if (deadline.hasExpired() || waitpid(m_process, nullptr, WNOHANG) != 0)
                throw StartFailure(m_folder);
        }
    }
}

void PostgresServer::Wipe()
{
    Start();
    DbConnection db(Administrator("postgres"));
    db.Run("DROP DATABASE IF EXISTS calls2 WITH (FORCE)");
    db.Run("DROP DATABASE IF EXISTS pristine");
    DropRoles(db, "TRUE");
    m_hasTemplate = false;
}

void PostgresServer::ResetDatabase(const QString& adminPassword)
{
    Start();
    DbConnection db(Administrator("postgres"));
    if (!m_hasTemplate)
    {
        Wipe();
        setup::CreateDatabase(Administrator(), adminPassword);
        db.Run("CREATE DATABASE pristine TEMPLATE calls2 STRATEGY FILE_COPY");
        m_hasTemplate = true;
        return;
    }
    db.Run("DROP DATABASE IF EXISTS calls2 WITH (FORCE)");
    db.Run("CREATE DATABASE calls2 TEMPLATE pristine STRATEGY FILE_COPY");
    DropRoles(db, QString("rolcanlogin AND rolname <> '%1'").arg(setup::AdminLogin));
    db.SetRolePassword(setup::AdminLogin, adminPassword);
}

} // namespace velmora::test
