#include "common/Clock.h"
#include "common/Files.h"
#include "common/db/BufferedCursor.h"
#include "common/db/DbBackend.h"
#include "common/db/DbException.h"
#include "common/db/SqliteFunctions.h"
#include "common/db/StoredForm.h"

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace velmora {

namespace {

constexpr auto BusyLimit = 120s;

struct Release
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, Release>;

std::optional<DbType> TypeOfDeclaration(const char* declaration)
{
    const QByteArray name = QByteArray(declaration).toUpper();
    for (const auto& [word, type] : {std::pair{"BOOL", DbType::Flag},
                                     {"INT", DbType::Integer},
                                     {"DOUBLE", DbType::Money},
                                     {"REAL", DbType::Money},
                                     {"DATETIME", DbType::DateTime},
                                     {"DATE", DbType::Date},
                                     {"TIME", DbType::Time},
                                     {"TEXT", DbType::Text}})
    {
        if (name.contains(word))
            return type;
    }
    return std::nullopt;
}

/// The type of a computed column, after one more of its values.
std::optional<DbType> GuessType(std::optional<DbType> soFar, const DbCell& cell)
{
    if (std::holds_alternative<qint64>(cell))
        return soFar.value_or(DbType::Integer);
    if (std::holds_alternative<double>(cell))
        return !soFar || soFar == DbType::Integer ? DbType::Money : soFar;
    if (const auto* text = std::get_if<std::string_view>(&cell))
        return (!soFar || soFar == DbType::DateTime) && ParseStoredDateTime(*text) ? DbType::DateTime : DbType::Text;
    return soFar;
}

class SqliteBackend : public DbBackend
{
public:
    SqliteBackend(const QString& path, DbCache cache);

    void Prepare(const DbStatement& statement) override { GiveBack(statement.id, Take(statement)); }
    DbOutcome Execute(const DbStatement& statement, std::span<const DbValue> values) override;
    std::unique_ptr<DbCursor> Query(const DbStatement& statement, std::span<const DbValue> values,
                                    DbFetch fetch) override;

    void Begin() override;
    void Commit() override { Control("COMMIT"); }
    void Control(const char* sql) override { Check(sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr)); }
    bool InTransaction() const override { return !sqlite3_get_autocommit(m_db.get()); }

    bool IsLost() override { return false; }
    void Cancel() override;
    void SetRolePassword(const QString&, const QString&) override
    {
        throw DbException("В файле базы данных нет ролей.");
    }
    void SetCache(DbCache cache) override;

    /// A statement is out of the cache while it runs, so the same text can be open twice.
    StatementPtr TakeBound(const DbStatement& statement, std::span<const DbValue> values);
    void GiveBack(quint64 id, StatementPtr prepared);
    /// True on a row.
    bool Step(sqlite3_stmt* prepared) { return Check(sqlite3_step(prepared)) == SQLITE_ROW; }

private:
    static int WaitWhileBusy(void* self, int attempt);
    StatementPtr Take(const DbStatement& statement);
    int Check(int code);

    QString m_path;
    std::unique_ptr<sqlite3, Release> m_db;
    std::unordered_map<quint64, StatementPtr> m_prepared;
    bool m_journalIsSet = false;
    Clock::Tick m_busySince;
    std::atomic<bool> m_cancelled = false;
};

class SqliteCursor : public DbCursor
{
public:
    SqliteCursor(std::shared_ptr<SqliteBackend> backend, const DbStatement& statement, std::span<const DbValue> values)
        : m_backend(std::move(backend))
        , m_id(statement.id)
        , m_prepared(m_backend->TakeBound(statement, values))
        // The first step prepares the statement anew after a change of the schema, so the columns are read after it.
        , m_firstStep(m_backend->Step(m_prepared.get()))
    {
        for (int index = 0; index < sqlite3_column_count(m_prepared.get()); ++index)
        {
            const auto type = TypeOfDeclaration(sqlite3_column_decltype(m_prepared.get(), index));
            m_columns.push_back(
                {QString::fromUtf8(sqlite3_column_name(m_prepared.get(), index)), type, type.has_value()});
            if (!type)
                m_computed.push_back(index);
        }
    }

    ~SqliteCursor() override { m_backend->GiveBack(m_id, std::move(m_prepared)); }

    bool Next() override
    {
        const bool hasRow = m_firstStep ? *std::exchange(m_firstStep, std::nullopt) : m_backend->Step(m_prepared.get());
        if (!hasRow)
            return false;
        for (const int index : m_computed)
        {
            if (auto& type = m_columns[index].type; type != DbType::Text)
                type = GuessType(type, Cell(index));
        }
        return true;
    }

    DbCell Cell(int column) const override { return CellAt(column); }
    void Cells(int first, std::span<DbCell> cells) const override
    {
        for (DbCell& cell : cells)
            cell = CellAt(first++);
    }

private:
    DbCell CellAt(int column) const
    {
        sqlite3_value* value = sqlite3_column_value(m_prepared.get(), column);
        switch (sqlite3_value_type(value))
        {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return qint64{sqlite3_value_int64(value)};
        case SQLITE_FLOAT:
            return sqlite3_value_double(value);
        default:
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return std::string_view(text, sqlite3_value_bytes(value));
        }
    }

    std::shared_ptr<SqliteBackend> m_backend;
    quint64 m_id;
    StatementPtr m_prepared;
    std::optional<bool> m_firstStep;
    std::vector<int> m_computed;
};

SqliteBackend::SqliteBackend(const QString& path, DbCache cache)
    : m_path(path)
{
    // Memory statistics put one lock around every allocation of every thread.
    static std::once_flag configured;
    std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });

    if (!FileExists(path))
        throw DbException(QString("Не найден файл базы данных '%1'").arg(path), DbException::Reason::ConnectionLost);

    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.toUtf8(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db.reset(db);
    Check(code);

    sqlite3_busy_handler(db, WaitWhileBusy, this);
    RegisterUnicodeFunctions(db);
    Control("PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; PRAGMA case_sensitive_like = ON;"
            "PRAGMA journal_size_limit = 67108864");
    SetCache(cache);
    // A batch of calls touches a thousand pages of an index: by default every commit would copy them to the file.
    Control("PRAGMA wal_autocheckpoint = 12000");
}

void SqliteBackend::SetCache(DbCache cache)
{
    // In KiB. The index of the numbers of a million calls outgrows the small one, and a call changes a random page of
    // it.
    Control(cache == DbCache::Large ? "PRAGMA cache_size = -64000" : "PRAGMA cache_size = -16000");
}

int SqliteBackend::WaitWhileBusy(void* self, int attempt)
{
    auto& backend = *static_cast<SqliteBackend*>(self);
    if (attempt == 0)
        backend.m_busySince = Clock::Monotonic();
    if (backend.m_cancelled || Clock::Monotonic() - backend.m_busySince > BusyLimit)
        return 0;
    // Short, to find the gaps between the transactions of a writer that never rests.
    std::this_thread::sleep_for(1ms);
    return 1;
}

int SqliteBackend::Check(int code)
{
    using enum DbException::Reason;
    const auto failure = [&](DbException::Reason reason) {
        return DbException(QString("SQLite: %1").arg(sqlite3_errmsg(m_db.get())), reason, code);
    };

    switch (code & 0xFF)
    {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return code;
    case SQLITE_NOTADB:
        throw DbException(QString("Файл '%1' не является базой данных SQLite.").arg(m_path), Other, code);
    case SQLITE_CANTOPEN:
        throw DbException(QString("Не удалось открыть файл базы данных '%1'").arg(m_path), ConnectionLost, code);
    case SQLITE_BUSY:
        throw failure(m_cancelled.exchange(false) ? Cancelled : Busy);
    case SQLITE_INTERRUPT:
        throw failure(Cancelled);
    case SQLITE_CONSTRAINT:
        throw failure(Constraint);
    case SQLITE_FULL:
        throw failure(NoRoom);
    case SQLITE_IOERR:
        // SQLite itself reports only a full disk as full, not a full quota.
        throw failure(sqlite3_system_errno(m_db.get()) == EDQUOT ? NoRoom : Other);
    default:
        throw failure(Other);
    }
}

StatementPtr SqliteBackend::Take(const DbStatement& statement)
{
    m_cancelled = false;
    if (const auto known = m_prepared.find(statement.id); known != m_prepared.end() && known->second)
        return std::move(known->second);

    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v2(m_db.get(), statement.sql.constData(), -1, &prepared, nullptr));
    return StatementPtr(prepared);
}

StatementPtr SqliteBackend::TakeBound(const DbStatement& statement, std::span<const DbValue> values)
{
    StatementPtr prepared = Take(statement);
    int place = 0;
    for (const std::size_t index : statement.parameters)
    {
        const DbValue& value = values[index];
        ++place;
        if (value.IsNull())
        {
            Check(sqlite3_bind_null(prepared.get(), place));
        }
        else if (const auto* integer = value.As<qint64>())
        {
            Check(sqlite3_bind_int64(prepared.get(), place, *integer));
        }
        else if (const auto* real = value.As<double>())
        {
            Check(sqlite3_bind_double(prepared.get(), place, *real));
        }
        else
        {
            const QByteArray text = ToStoredForm(value);
            Check(sqlite3_bind_text64(prepared.get(), place, text.constData(), text.size(), SQLITE_TRANSIENT,
                                      SQLITE_UTF8));
        }
    }
    return prepared;
}

void SqliteBackend::GiveBack(quint64 id, StatementPtr prepared)
{
    sqlite3_reset(prepared.get());
    if (m_prepared.size() >= CacheLimit)
        m_prepared.clear();
    m_prepared[id] = std::move(prepared);
}

DbOutcome SqliteBackend::Execute(const DbStatement& statement, std::span<const DbValue> values)
{
    StatementPtr prepared = TakeBound(statement, values);
    DbOutcome outcome;
    if (Step(prepared.get()))
    {
        if (const int type = sqlite3_column_type(prepared.get(), 0); type == SQLITE_INTEGER || type == SQLITE_FLOAT)
            outcome.value = sqlite3_column_int64(prepared.get(), 0);
        // A write is complete, and a failure of its commit is seen, only at its last step.
        while (Step(prepared.get()))
            continue;
    }
    if (!sqlite3_stmt_readonly(prepared.get()))
        outcome.rowsAffected = sqlite3_changes64(m_db.get());
    GiveBack(statement.id, std::move(prepared));
    return outcome;
}

std::unique_ptr<DbCursor> SqliteBackend::Query(const DbStatement& statement, std::span<const DbValue> values,
                                               DbFetch fetch)
{
    auto cursor =
        std::make_unique<SqliteCursor>(std::static_pointer_cast<SqliteBackend>(shared_from_this()), statement, values);
    if (fetch == DbFetch::Stream)
        return cursor;
    return std::make_unique<BufferedCursor>(*cursor);
}

void SqliteBackend::Begin()
{
    m_cancelled = false;
    // Only now, so that merely opening a file never changes it.
    if (!m_journalIsSet)
        Control("PRAGMA journal_mode = WAL");
    m_journalIsSet = true;
    Control("BEGIN IMMEDIATE");
}

void SqliteBackend::Cancel()
{
    m_cancelled = true;
    sqlite3_interrupt(m_db.get());
}

} // namespace

std::shared_ptr<DbBackend> OpenSqlite(const DbAddress& address, DbCache cache)
{
    return std::make_shared<SqliteBackend>(address.name, cache);
}

} // namespace velmora
