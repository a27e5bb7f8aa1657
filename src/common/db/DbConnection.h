#pragma once

#include "common/db/DbAddress.h"
#include "common/db/DbRecordset.h"
#include "common/db/DbValue.h"

#include <QHash>

#include <memory>
#include <mutex>

namespace velmora {

class DbBackend;
class DbProcedure;
class SqlDialect;

/// One connection to the database, for one thread at a time. Every failure is a DbException.
///
/// It opens on first use, and again after a loss. SQL is written in what both engines accept, with [bracketed] names
/// and @Name parameters. A text that begins with "p_" names a procedure of `sys_proc`.
class DbConnection
{
public:
    /// The cache is an SQLite file's: a server keeps its own.
    explicit DbConnection(DbAddress address, DbCache cache = DbCache::Small);
    ~DbConnection();
    Q_DISABLE_COPY_MOVE(DbConnection)

    /// Opens now, unless it is open. A missing file is an error and is never created.
    void Open();
    /// Rolls back what is not committed.
    void Close();
    bool IsOpen() const;
    /// Closes the connection; it next opens at this address.
    void MoveTo(DbAddress address);

    const DbAddress& Address() const { return m_address; }
    /// Takes effect at once, also on an open connection.
    void SetCache(DbCache cache);
    DbKind GetProviderKind() const { return m_kind; }
    const SqlDialect& Dialect() const;

    /// Runs a procedure or SQL statements, atomically. The result is the first value of the last statement that gave a
    /// row (the id of `INSERT … RETURNING [Id]`), else 0. For a loop, DbCommand saves the look-up of the text.
    qint64 Run(const QString& text, DbParams params = {});
    /// The rows that the last INSERT, UPDATE or DELETE of `Run` or of a DbCommand touched.
    qint64 RowsAffected() const { return m_rowsAffected; }

    /// The rows of one SELECT, or of a procedure that is one.
    DbRecordset OpenRecordset(const QString& text, DbParams params = {}, DbFetch fetch = DbFetch::Whole);
    /// The first value of the first row; NULL without a row.
    DbValue Scalar(const QString& text, DbParams params = {});
    /// The same as an integer; `fallback` for NULL.
    qint64 ScalarInt(const QString& text, DbParams params = {}, qint64 fallback = 0);

    /// Prefer DbTransaction. Transactions nest: an inner one is a savepoint. After a failed statement PostgreSQL
    /// accepts nothing more until the innermost transaction is rolled back.
    void BeginTrans();
    /// Do nothing outside a transaction. A commit that fails leaves the transaction to be rolled back.
    void CommitTrans();
    void RollbackTrans() noexcept;
    bool InTransaction() const { return m_transactionDepth > 0; }

    /// Makes the running statement fail as Cancelled. The one call that another thread may make.
    void Cancel();
    /// Forgets the procedures read so far, after `sys_proc` has changed.
    void ForgetProcedures();
    /// Has the engine check a procedure or statement without running it.
    void Prepare(const QString& text);
    /// Sets the password of a server role; the password itself does not travel.
    void SetRolePassword(const QString& role, const QString& password);

private:
    friend class DbCommand;

    DbBackend& Backend();
    std::shared_ptr<DbProcedure> Compile(const QString& text);
    qint64 Execute(DbProcedure& procedure, std::span<const DbValue> values);
    DbRecordset Query(DbProcedure& procedure, std::span<const DbValue> values, DbFetch fetch);

    DbAddress m_address;
    DbKind m_kind;
    DbCache m_cache;
    /// Guards the pointer against `Cancel`. Record sets that still stream share the back end.
    std::mutex m_backendMutex;
    std::shared_ptr<DbBackend> m_backend;
    QHash<QString, std::shared_ptr<DbProcedure>> m_compiled;
    int m_transactionDepth = 0;
    qint64 m_rowsAffected = 0;
};

} // namespace velmora
