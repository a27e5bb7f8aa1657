#include "basetool/LockedDatabase.h"

#include "common/db/DbException.h"

#include <QFile>

#include <sqlite3.h>

namespace velmora::basetool {
namespace {

using Handle = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

void Check(int result)
{
    if (result == SQLITE_OK || result == SQLITE_DONE)
        return;
    const auto reason = result == SQLITE_BUSY ? DbException::Reason::Busy : DbException::Reason::Other;
    throw DbException(sqlite3_errstr(result), reason, result);
}

Handle Open(const QString& path)
{
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    Handle handle(db, sqlite3_close);
    Check(result);
    return handle;
}

void Execute(const Handle& db, const char* sql)
{
    Check(sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr));
}

void Copy(const Handle& source, const Handle& target)
{
    constexpr int AllPages = -1;
    sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
    if (!backup)
        Check(sqlite3_errcode(target.get()));
    const int copied = sqlite3_backup_step(backup, AllPages);
    const int finished = sqlite3_backup_finish(backup);
    Check(copied);
    Check(finished);
}

} // namespace

LockedDatabase::LockedDatabase(const QString& path)
    : m_path(path)
    , m_db(Open(path))
{
    try
    {
        Execute(m_db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT; PRAGMA synchronous = FULL");
    }
    catch (const DbException& error)
    {
        // The file is first read here.
        if (error.GetCode() != SQLITE_NOTADB)
            throw;
        throw DbException(QString("Файл '%1' не является базой данных SQLite.").arg(path), error.GetReason(),
                          error.GetCode());
    }
}

void LockedDatabase::CopyTo(const QString& path)
{
    QFile copy(path);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::permissions(m_path) | QFile::WriteOwner))
        throw DbException(QString("%1: %2").arg(path, copy.errorString()));
    copy.close();
    try
    {
        Copy(m_db, Open(path));
    }
    catch (const DbException&)
    {
        RemoveDatabaseFile(path);
        throw;
    }
}

void LockedDatabase::ReplaceWith(const QString& path)
{
    Copy(Open(path), m_db);
}

void LockedDatabase::Compact()
{
    Execute(m_db, "VACUUM");
}

bool RemoveDatabaseFile(const QString& path)
{
    for (const char* suffix : {"-wal", "-shm", "-journal", ""})
        QFile::remove(path + suffix);
    return !QFile::exists(path);
}

} // namespace velmora::basetool
