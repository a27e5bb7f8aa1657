#include "common/db/DbConnection.h"

#include "common/db/DbBackend.h"
#include "common/db/DbException.h"
#include "common/db/DbProcedure.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlDialect.h"

#include <utility>

namespace velmora {

namespace {

/// For work that is safe to repeat: a session that died unnoticed shows only when it is used.
template <typename Work>
auto WithOneRetry(bool mayRetry, Work work)
{
    try
    {
        return work();
    }
    catch (const DbException& error)
    {
        if (!mayRetry || error.GetReason() != DbException::Reason::ConnectionLost)
            throw;
    }
    return work();
}

} // namespace

DbConnection::DbConnection(DbAddress address, DbCache cache)
    : m_address(std::move(address))
    , m_kind(m_address.Kind())
    , m_cache(cache)
{}

DbConnection::~DbConnection()
{
    Close();
}

void DbConnection::Open()
{
    Backend();
}

void DbConnection::Close()
{
    while (InTransaction())
        RollbackTrans();
    ForgetProcedures();
    const std::scoped_lock lock(m_backendMutex);
    m_backend.reset();
}

bool DbConnection::IsOpen() const
{
    return m_backend != nullptr;
}

void DbConnection::MoveTo(DbAddress address)
{
    Close();
    m_address = std::move(address);
    m_kind = m_address.Kind();
}

void DbConnection::SetCache(DbCache cache)
{
    if (std::exchange(m_cache, cache) != cache && m_backend)
        m_backend->SetCache(cache);
}

const SqlDialect& DbConnection::Dialect() const
{
    return SqlDialect::Of(m_kind);
}

DbBackend& DbConnection::Backend()
{
    if (InTransaction())
    {
        // Going on would commit the rest of the transaction statement by statement.
        if (!m_backend->InTransaction())
        {
            throw DbException("Транзакция прервана базой данных.",
                              m_backend->IsLost() ? DbException::Reason::ConnectionLost : DbException::Reason::Other);
        }
    }
    else if (!m_backend || m_backend->IsLost())
    {
        Close();
        auto backend = m_kind == DbKind::Sqlite ? OpenSqlite(m_address, m_cache) : OpenPostgres(m_address);
        const std::scoped_lock lock(m_backendMutex);
        m_backend = std::move(backend);
    }
    return *m_backend;
}

std::shared_ptr<DbProcedure> DbConnection::Compile(const QString& text)
{
    if (auto known = m_compiled.value(text))
        return known;

    QString sql = text;
    if (text.startsWith(u"p_"))
    {
        const DbRecordset row =
            OpenRecordset("SELECT [ProcText] FROM [sys_proc] WHERE [Name] = @Name", {{"@Name", text}});
        if (row.IsEOF())
            throw DbException(QString("В базе данных нет процедуры %1.").arg(text));
        sql = row.GetString(0);
    }

    if (std::cmp_greater_equal(m_compiled.size(), DbBackend::CacheLimit))
        ForgetProcedures();
    return *m_compiled.insert(text, std::make_shared<DbProcedure>(text, sql, m_kind));
}

qint64 DbConnection::Run(const QString& text, DbParams params)
{
    const auto procedure = Compile(text);
    return Execute(*procedure, procedure->Bind(params));
}

qint64 DbConnection::Execute(DbProcedure& procedure, std::span<const DbValue> values)
{
    std::optional<DbTransaction> transaction;
    if (procedure.Statements().size() > 1)
        transaction.emplace(*this);

    const auto returnValue = procedure.ReturnValueIndex();
    std::vector<DbValue> ownValues;
    if (returnValue)
        values = ownValues = {values.begin(), values.end()};

    qint64 result = 0;
    m_rowsAffected = 0;
    for (const DbStatement& statement : procedure.Statements())
    {
        const DbOutcome outcome = Backend().Execute(statement, values);
        result = outcome.value.value_or(result);
        m_rowsAffected = outcome.rowsAffected.value_or(m_rowsAffected);
        if (returnValue && outcome.value)
            ownValues[*returnValue] = result;
    }

    if (transaction)
        transaction->Commit();
    return result;
}

DbRecordset DbConnection::OpenRecordset(const QString& text, DbParams params, DbFetch fetch)
{
    const auto procedure = Compile(text);
    return Query(*procedure, procedure->Bind(params), fetch);
}

DbRecordset DbConnection::Query(DbProcedure& procedure, std::span<const DbValue> values, DbFetch fetch)
{
    if (procedure.Statements().size() != 1)
        throw DbException(QString("Запрос должен состоять из одной команды: %1").arg(procedure.Title()));

    const DbStatement& statement = procedure.Statements().front();
    return WithOneRetry(statement.isSelect && IsOpen() && !InTransaction(),
                        [&] { return DbRecordset(Backend().Query(statement, values, fetch)); });
}

DbValue DbConnection::Scalar(const QString& text, DbParams params)
{
    const DbRecordset row = OpenRecordset(text, params);
    return row.IsEOF() ? DbValue() : row.GetValue(0);
}

qint64 DbConnection::ScalarInt(const QString& text, DbParams params, qint64 fallback)
{
    const DbRecordset row = OpenRecordset(text, params);
    return row.IsEOF() || row.IsNull(0) ? fallback : row.GetInt64(0);
}

void DbConnection::BeginTrans()
{
    if (InTransaction())
        Backend().Control("SAVEPOINT nested");
    else
        WithOneRetry(IsOpen(), [this] { Backend().Begin(); });
    ++m_transactionDepth;
}

void DbConnection::CommitTrans()
{
    if (!InTransaction())
        return;
    if (m_transactionDepth > 1)
        Backend().Control("RELEASE SAVEPOINT nested");
    else
        Backend().Commit();
    --m_transactionDepth;
}

void DbConnection::RollbackTrans() noexcept
{
    if (!InTransaction())
        return;

    const bool isNested = --m_transactionDepth > 0;
    // What can't be undone alone takes the whole transaction with it, so that nothing of it is committed later.
    for (const char* sql :
         {isNested ? "ROLLBACK TO SAVEPOINT nested; RELEASE SAVEPOINT nested" : "ROLLBACK", "ROLLBACK"})
    {
        try
        {
            if (m_backend->InTransaction())
                m_backend->Control(sql);
            return;
        }
        catch (const DbException&)
        {
            continue;
        }
    }
}

void DbConnection::Cancel()
{
    const std::scoped_lock lock(m_backendMutex);
    if (m_backend)
        m_backend->Cancel();
}

void DbConnection::ForgetProcedures()
{
    m_compiled.clear();
}

void DbConnection::Prepare(const QString& text)
{
    const auto procedure = Compile(text);
    for (const DbStatement& statement : procedure->Statements())
        Backend().Prepare(statement);
}

void DbConnection::SetRolePassword(const QString& role, const QString& password)
{
    Backend().SetRolePassword(role, password);
}

} // namespace velmora
