#include "common/Exception.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"
#include "setup/schema/Installation.h"
#include "setup/schema/Schema.h"
#include "setup/schema/ServerRoles.h"
#include "tools/base/UserPassword.h"
#include "tools/base/VLMUser.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace velmora::setup {
namespace {

VLMCommonException AlreadyExists(const QString& database)
{
    return VLMCommonException(QString("База данных '%1' уже существует.").arg(database));
}

int StoreUser(DbConnection& db, const QString& login, const QString& password)
{
    auto userId = static_cast<int>(db.ScalarInt("SELECT [Id] FROM [user] WHERE [Login] = @Login", {{"@Login", login}}));
    if (userId == 0)
        userId = static_cast<int>(db.Run("p_ins_user", {{"@Login", login}}));
    SetUserPassword(db, userId, password);
    return userId;
}

void AddAdmin(DbConnection& db, const QString& password)
{
    const int adminId = StoreUser(db, AdminLogin, password);
    db.Run("UPDATE [user] SET [Name] = 'Администратор' WHERE [Id] = @Id", {{"@Id", adminId}});
    db.Run("p_ins_user_function", {{"@UserId", adminId}, {"@AccessFunctionId", VLMUser::AllFunctions}});
    db.Run("p_ins_user_refbook", {{"@UserId", adminId}, {"@AccessRefbookId", VLMUser::AllRefbooks}});
    db.Run("p_ins_user_report", {{"@UserId", adminId}, {"@ReportId", VLMUser::AllReports}});
}

/// The file is made under another name and appears only when it is whole.
Undo CreateFileDatabase(const QString& path, const QString& adminPassword)
{
    if (QFileInfo::exists(path))
        throw AlreadyExists(path);

    UndoLog log;
    log.CreateFolder(QFileInfo(path).absolutePath());
    const VLMCommonException cannotCreate(QString("Ошибка создания файла '%1'").arg(path));
    const QTemporaryDir workshop(path + ".XXXXXX");
    QFile draft(workshop.filePath("new.sqlite"));
    if (!workshop.isValid() || !draft.open(QIODevice::WriteOnly))
        throw cannotCreate;
    draft.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    draft.close();
    {
        DbConnection db({.name = draft.fileName()});
        DbTransaction transaction(db);
        Schema::BuiltIn().Apply(db);
        AddAdmin(db, adminPassword);
        transaction.Commit();
        db.Scalar("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    // The journal of a database that was deleted would be played into the new one.
    const auto removeJournal = [path] {
        QFile::remove(path + "-wal");
        QFile::remove(path + "-shm");
    };
    if (QFileInfo::exists(path))
        throw AlreadyExists(path);
    removeJournal();
    if (!draft.rename(path))
        throw cannotCreate;
    log.Add(removeJournal);
    log.Add([path] { QFile::remove(path); });
    return log.Commit();
}

Undo CreateServerDatabase(const DbAddress& address, const QString& adminPassword)
{
    DbAddress serverAddress = address;
    serverAddress.catalog = "postgres";
    DbConnection server(serverAddress);
    if (server.ScalarInt("SELECT COUNT(*) FROM pg_database WHERE datname = CAST(@Name AS TEXT)",
                         {{"@Name", address.catalog}}) > 0)
        throw AlreadyExists(address.name + '/' + address.catalog);

    const QStringList formerRoles = SuiteRoles(server);
    server.Run(QString("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8'")
                   .arg(SqlName(address.catalog)));
    UndoLog log;
    log.Add([serverAddress, formerRoles, catalog = address.catalog] {
        DbConnection db(serverAddress);
        db.Run(QString("DROP DATABASE %1 WITH (FORCE)").arg(SqlName(catalog)));
        for (const QString& role : SuiteRoles(db))
        {
            if (!formerRoles.contains(role))
                DropRole(db, role);
        }
    });

    DbConnection db(address);
    DbTransaction transaction(db);
    EnsureLoginRole(db, AdminLogin);
    GrantDatabase(db, AdminLogin);
    db.Run("CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false)");
    Schema::BuiltIn().Apply(db);
    // Whoever could change a procedure would run it with the rights of its next caller.
    db.Run("REVOKE INSERT, UPDATE, DELETE ON [sys_proc] FROM " + SqlName(UsersRole));
    AddAdmin(db, adminPassword);
    transaction.Commit();
    return log.Commit();
}

} // namespace

Undo CreateDatabase(const DbAddress& address, const QString& adminPassword)
{
    return address.Kind() == DbKind::Sqlite ? CreateFileDatabase(address.name, adminPassword)
                                            : CreateServerDatabase(address, adminPassword);
}

int SetUpUser(const DbAddress& address, const QString& login, const QString& password)
{
    DbConnection db(address);
    DbTransaction transaction(db);
    // The logon ignores case, so "Admin" is no new user.
    const DbRecordset known = db.OpenRecordset("SELECT [Login] FROM [user] WHERE [Login] = @Login COLLATE NOCASE "
                                               "ORDER BY CASE WHEN [Login] = @Login THEN 0 ELSE 1 END, [Id]",
                                               {{"@Login", login}});
    const QString storedLogin = known.IsEOF() ? login : known.GetString(0);
    if (address.Kind() == DbKind::Postgres)
        EnsureLoginRole(db, storedLogin);
    const int userId = StoreUser(db, storedLogin, password);
    transaction.Commit();
    return userId;
}

} // namespace velmora::setup
