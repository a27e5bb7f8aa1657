#include "setup/schema/ServerRoles.h"

#include "common/Exception.h"
#include "common/db/DbConnection.h"
#include "common/db/SqlText.h"

namespace velmora::setup {
namespace {

/// The server would cut a longer name short without a word.
constexpr qsizetype MaxRoleNameBytes = 63;

bool RoleExists(DbConnection& db, const QString& role)
{
    return db.ScalarInt("SELECT COUNT(*) FROM pg_roles WHERE rolname = CAST(@Role AS TEXT)", {{"@Role", role}}) > 0;
}

/// Runs the statement with the role in place of its "%I". A login keeps its case, which a name in our SQL does not, so
/// the server quotes it.
void RunForRole(DbConnection& db, const QString& statement, const QString& role)
{
    db.Run("DO " +
           SqlLiteral(QString("BEGIN EXECUTE format(%1, %2); END").arg(SqlLiteral(statement), SqlLiteral(role))));
}

} // namespace

QStringList SuiteRoles(DbConnection& db)
{
    QStringList roles;
    for (const DbRecordset& row : db.OpenRecordset(
             "SELECT CAST(r.rolname AS TEXT) FROM pg_roles r JOIN pg_roles users ON users.rolname = CAST(@Users AS "
             "TEXT) "
             "WHERE r.oid = users.oid OR r.oid IN (SELECT member FROM pg_auth_members WHERE roleid = users.oid)",
             {{"@Users", UsersRole}}))
        roles << row.GetString(0);
    return roles;
}

void DropRole(DbConnection& db, const QString& role)
{
    RunForRole(db, "DROP ROLE %I", role);
}

void EnsureLoginRole(DbConnection& db, const QString& login)
{
    if (login.toUtf8().size() > MaxRoleNameBytes)
        throw VLMCommonException(QString("Имя '%1' слишком длинно для роли PostgreSQL.").arg(login));
    if (login != UsersRole && SuiteRoles(db).contains(login))
        return;
    if (RoleExists(db, login))
    {
        throw VLMCommonException(
            QString("На сервере уже есть роль '%1', которая не входит в группу %2.").arg(login, UsersRole));
    }

    if (!RoleExists(db, UsersRole))
        RunForRole(db, "CREATE ROLE %I", UsersRole);
    RunForRole(db, QString("CREATE ROLE %I LOGIN IN ROLE ") + UsersRole, login);
}

void GrantDatabase(DbConnection& db, const QString& owner)
{
    // A role that is no superuser can act only for the roles it belongs to.
    if (db.ScalarInt("SELECT CAST(pg_has_role(CAST(@Owner AS NAME), 'MEMBER') AS INTEGER)", {{"@Owner", owner}}) == 0)
        db.Run("GRANT " + SqlName(owner) + " TO CURRENT_USER");

    db.Run(QString("REVOKE ALL ON DATABASE %1 FROM PUBLIC;"
                   "GRANT CONNECT, TEMPORARY ON DATABASE %1 TO %2;"
                   "GRANT CREATE ON SCHEMA public TO %3;"
                   "ALTER DEFAULT PRIVILEGES FOR ROLE CURRENT_USER, %3"
                   "    GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO %2;"
                   "ALTER DEFAULT PRIVILEGES FOR ROLE CURRENT_USER, %3 GRANT USAGE ON SEQUENCES TO %2;"
                   "SET LOCAL ROLE %3")
               .arg(SqlName(db.Address().catalog), SqlName(UsersRole), SqlName(owner)));
}

} // namespace velmora::setup
