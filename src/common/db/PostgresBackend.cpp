#include "common/db/DbBackend.h"
#include "common/db/DbException.h"
#include "common/db/StoredForm.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <charconv>
#include <deque>
#include <unordered_map>

namespace velmora {

namespace {

constexpr auto ConnectLimit = 10s;

struct Release
{
    void operator()(PGconn* connection) const { PQfinish(connection); }
    void operator()(PGresult* result) const { PQclear(result); }
    void operator()(PGcancel* cancel) const { PQfreeCancel(cancel); }
    void operator()(char* text) const { PQfreemem(text); }
};
using ConnectionPtr = std::unique_ptr<PGconn, Release>;
using ResultPtr = std::unique_ptr<PGresult, Release>;

/// The server's numbers for its built-in types.
enum TypeOid : Oid
{
    BoolOid = 16,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    NumericOid = 1700,
};

DbType TypeOf(Oid oid)
{
    switch (oid)
    {
    case BoolOid:
    case Int2Oid:
        return DbType::Flag;
    case Int4Oid:
    case Int8Oid:
        return DbType::Integer;
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return DbType::Money;
    case DateOid:
        return DbType::Date;
    case TimeOid:
        return DbType::Time;
    case TimestampOid:
        return DbType::DateTime;
    default:
        return DbType::Text;
    }
}

template <typename Number>
Number ReadNumber(std::string_view text)
{
    Number number{};
    std::from_chars(text.begin(), text.end(), number);
    return number;
}

DbCell CellOf(const PGresult* result, int row, int column, DbType type)
{
    if (PQgetisnull(result, row, column))
        return {};
    const std::string_view text(PQgetvalue(result, row, column), PQgetlength(result, row, column));
    switch (type)
    {
    case DbType::Flag:
        return text == "t" ? qint64{1} : ReadNumber<qint64>(text);
    case DbType::Integer:
        return ReadNumber<qint64>(text);
    case DbType::Money:
        return ReadNumber<double>(text);
    default:
        return text;
    }
}

bool IsSuccess(const PGresult* result)
{
    const auto status = PQresultStatus(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE;
}

DbOutcome OutcomeOf(const ResultPtr& result)
{
    DbOutcome outcome;
    if (PQntuples(result.get()) > 0 && PQnfields(result.get()) > 0)
    {
        const DbCell cell = CellOf(result.get(), 0, 0, TypeOf(PQftype(result.get(), 0)));
        if (const auto* integer = std::get_if<qint64>(&cell))
            outcome.value = *integer;
        else if (const auto* real = std::get_if<double>(&cell))
            outcome.value = static_cast<qint64>(*real);
    }
    if (!std::string_view(PQcmdStatus(result.get())).starts_with("SELECT"))
        outcome.rowsAffected = ReadNumber<qint64>(PQcmdTuples(result.get()));
    return outcome;
}

/// The values of a statement. They go as texts without a type: the server takes each for the type that its place needs.
class SentValues
{
public:
    SentValues(const DbStatement& statement, std::span<const DbValue> values)
    {
        for (const std::size_t index : statement.parameters)
            m_pointers.push_back(
                values[index].IsNull() ? nullptr : m_texts.emplace_back(ToStoredForm(values[index])).constData());
    }

    int Count() const { return static_cast<int>(m_pointers.size()); }
    const char* const* Pointers() const { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<const char*> m_pointers;
};

DbException::Reason ReasonOf(std::string_view sqlState)
{
    using enum DbException::Reason;
    if (sqlState.starts_with("08") || sqlState.starts_with("57P"))
        return ConnectionLost;
    if (sqlState.starts_with("23"))
        return Constraint;
    if (sqlState.starts_with("40") || sqlState == "55P03")
        return Busy;
    if (sqlState.starts_with("53"))
        return NoRoom;
    return sqlState == "57014" ? Cancelled : Other;
}

DbException ConnectFailure(const PGconn* connection)
{
    // A failed logon has no result to ask for its SQLSTATE; the verbose message holds it.
    QString message = QString::fromUtf8(PQerrorMessage(connection));
    const bool refused = PQconnectionNeedsPassword(connection) || message.contains(" 28P01:");
    message.remove(QRegularExpression(R"(\nLOCATION:.*| [0-9][0-9A-Z]{4}:)"));
    return DbException("PostgreSQL: " + message,
                       refused ? DbException::Reason::LogonRefused : DbException::Reason::ConnectionLost);
}

ConnectionPtr Connect(const DbAddress& address)
{
    const auto place = QRegularExpression(R"(^(?:\[(.*)\]|(.*?))(?::(\d+))?$)").match(address.name.trimmed());
    const QByteArray host = (place.captured(1) + place.captured(2)).toUtf8();
    const QByteArray port = place.captured(3).toUtf8();
    const QByteArray catalog = address.catalog.toUtf8();
    const QByteArray login = address.login.toUtf8();
    const QByteArray password = address.password.toUtf8();

    std::vector<const char*> keys;
    std::vector<const char*> values;
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"host", host},
                                     {"port", port},
                                     {"dbname", catalog},
                                     {"user", login},
                                     {"password", password},
                                     {"client_encoding", "UTF8"},
                                     {"application_name", "Velmora"},
                                     {"options", "-c DateStyle=ISO -c standard_conforming_strings=on -c jit=off"},
                                     // A server that vanishes without a word is noticed within a minute.
                                     {"keepalives_idle", "30"},
                                     {"keepalives_interval", "10"},
                                     {"tcp_user_timeout", "60000"},
                                     {nullptr, nullptr}})
    {
        keys.push_back(key);
        values.push_back(value);
    }

    ConnectionPtr connection(PQconnectStartParams(keys.data(), values.data(), 0));
    PQsetErrorVerbosity(connection.get(), PQERRORS_VERBOSE);
    const QDeadlineTimer deadline(ConnectLimit);
    for (auto state = PGRES_POLLING_WRITING; state != PGRES_POLLING_OK; state = PQconnectPoll(connection.get()))
    {
        if (state == PGRES_POLLING_FAILED || PQstatus(connection.get()) == CONNECTION_BAD)
            throw ConnectFailure(connection.get());

        pollfd socket{PQsocket(connection.get()), state == PGRES_POLLING_READING ? short{POLLIN} : short{POLLOUT}, 0};
        while (poll(&socket, 1, static_cast<int>(deadline.remainingTime())) <= 0)
        {
            if (deadline.hasExpired())
                throw DbException(QString("PostgreSQL: сервер %1 не отвечает.").arg(address.name),
                                  DbException::Reason::ConnectionLost);
        }
    }
    PQsetErrorVerbosity(connection.get(), PQERRORS_TERSE);
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

class PostgresCursor;

class PostgresBackend : public DbBackend
{
public:
    explicit PostgresBackend(const DbAddress& address)
        : m_connection(Connect(address))
        , m_cancel(PQgetCancel(m_connection.get()))
    {}

    void Prepare(const DbStatement& statement) override;
    DbOutcome Execute(const DbStatement& statement, std::span<const DbValue> values) override;
    std::vector<DbOutcome> ExecuteMany(const DbStatement& statement, std::size_t count,
                                       const ValuesOfRun& valuesOf) override;
    std::unique_ptr<DbCursor> Query(const DbStatement& statement, std::span<const DbValue> values,
                                    DbFetch fetch) override;

    void Begin() override { Control("BEGIN"); }
    void Commit() override;
    void Control(const char* sql) override { RunSimple(sql); }
    bool InTransaction() const override;

    bool IsLost() override;
    void Cancel() override;
    void SetRolePassword(const QString& role, const QString& password) override;

    /// The next result of the running statement; null after its last.
    ResultPtr NextResult();
    /// For a stream that is not read to its end.
    void Abandon();
    ResultPtr Checked(ResultPtr result) const;

private:
    void FreeTheLine();
    void ForgetWhenFull();
    ResultPtr RunSimple(const char* sql);
    void Send(const DbStatement& statement, std::span<const DbValue> values);
    ResultPtr Finish();

    ConnectionPtr m_connection;
    std::unique_ptr<PGcancel, Release> m_cancel;
    /// The statements sent so far, and whether each is prepared. Most texts run once, so that waits for a second run.
    std::unordered_map<quint64, bool> m_seen;
    PostgresCursor* m_stream = nullptr;
    bool m_streamIsInTransaction = false;
};

class PostgresCursor : public DbCursor
{
public:
    /// All the rows.
    explicit PostgresCursor(ResultPtr result)
        : m_result(std::move(result))
        , m_rowCount(PQntuples(m_result.get()))
    {
        ReadColumns();
    }

    /// The first row, with the rest to come from the back end.
    PostgresCursor(ResultPtr first, std::shared_ptr<PostgresBackend> backend)
        : m_backend(std::move(backend))
        , m_result(std::move(first))
        , m_isLive(true)
    {
        ReadColumns();
    }

    ~PostgresCursor() override
    {
        if (m_isLive)
            m_backend->Abandon();
    }

    bool Next() override
    {
        while (++m_row >= PQntuples(m_result.get()))
        {
            if (m_waiting.empty() && !Receive())
                return false;
            m_result = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_result = m_backend->Checked(std::move(m_result));
            m_row = -1;
        }
        return true;
    }

    DbCell Cell(int column) const override { return CellOf(m_result.get(), m_row, column, *m_columns[column].type); }
    qint64 RowCount() const override { return m_rowCount; }

    /// Takes one more result off the line; false when there is none.
    bool Receive()
    {
        ResultPtr next = m_isLive ? m_backend->NextResult() : nullptr;
        m_isLive = next != nullptr;
        if (next)
            m_waiting.push_back(std::move(next));
        return m_isLive;
    }

private:
    void ReadColumns()
    {
        for (int index = 0; index < PQnfields(m_result.get()); ++index)
            m_columns.push_back(
                {QString::fromUtf8(PQfname(m_result.get(), index)), TypeOf(PQftype(m_result.get(), index))});
    }

    std::shared_ptr<PostgresBackend> m_backend;
    ResultPtr m_result;
    std::deque<ResultPtr> m_waiting;
    int m_row = -1;
    qint64 m_rowCount = -1;
    bool m_isLive = false;
};

QByteArray NameOf(const DbStatement& statement)
{
    return 's' + QByteArray::number(statement.id);
}

ResultPtr PostgresBackend::Checked(ResultPtr result) const
{
    if (IsSuccess(result.get()))
        return result;

    const char* message = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
    const char* sqlState = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    const bool isLost = PQstatus(m_connection.get()) == CONNECTION_BAD;
    throw DbException(QString("PostgreSQL: %1").arg(message ? message : PQerrorMessage(m_connection.get())),
                      isLost ? DbException::Reason::ConnectionLost : ReasonOf(sqlState ? sqlState : ""));
}

/// A session runs one statement at a time: a stream that is still open keeps the rest of its rows in memory.
void PostgresBackend::FreeTheLine()
{
    while (m_stream)
        m_stream->Receive();
}

ResultPtr PostgresBackend::NextResult()
{
    ResultPtr result(PQgetResult(m_connection.get()));
    if (!result)
        m_stream = nullptr;
    return result;
}

void PostgresBackend::Abandon()
{
    // Cancelling would fail the transaction.
    if (!m_streamIsInTransaction && PQisBusy(m_connection.get()))
        Cancel();
    while (NextResult())
        continue;
}

ResultPtr PostgresBackend::RunSimple(const char* sql)
{
    FreeTheLine();
    return Checked(ResultPtr(PQexec(m_connection.get(), sql)));
}

void PostgresBackend::Prepare(const DbStatement& statement)
{
    FreeTheLine();
    if (m_seen[statement.id])
        return;
    Checked(ResultPtr(PQprepare(m_connection.get(), NameOf(statement), statement.sql, 0, nullptr)));
    m_seen[statement.id] = true;
}

void PostgresBackend::ForgetWhenFull()
{
    if (m_seen.size() < CacheLimit)
        return;
    RunSimple("DEALLOCATE ALL");
    m_seen.clear();
}

void PostgresBackend::Send(const DbStatement& statement, std::span<const DbValue> values)
{
    FreeTheLine();
    ForgetWhenFull();

    const SentValues texts(statement, values);
    int sent = 0;
    if (statement.plan == DbPlan::EachRun || m_seen.try_emplace(statement.id, false).second)
    {
        sent = PQsendQueryParams(m_connection.get(), statement.sql, texts.Count(), nullptr, texts.Pointers(), nullptr,
                                 nullptr, 0);
    }
    else
    {
        Prepare(statement);
        sent = PQsendQueryPrepared(m_connection.get(), NameOf(statement), texts.Count(), texts.Pointers(), nullptr,
                                   nullptr, 0);
    }
    if (!sent)
        Checked(nullptr);
}

/// Waits for the end of the statement that was sent: a failure of its commit comes after its own result.
ResultPtr PostgresBackend::Finish()
{
    ResultPtr result = NextResult();
    while (ResultPtr next = NextResult())
    {
        if (PQresultStatus(result.get()) != PGRES_FATAL_ERROR)
            result = std::move(next);
    }
    return Checked(std::move(result));
}

DbOutcome PostgresBackend::Execute(const DbStatement& statement, std::span<const DbValue> values)
{
    Send(statement, values);
    return OutcomeOf(Finish());
}

std::vector<DbOutcome> PostgresBackend::ExecuteMany(const DbStatement& statement, std::size_t count,
                                                    const ValuesOfRun& valuesOf)
{
    // Whatever can throw comes before or after the pipeline, which must be read to its end.
    std::vector<SentValues> runs;
    runs.reserve(count);
    for (std::size_t run = 0; run < count; ++run)
        runs.emplace_back(statement, valuesOf(run));
    const bool isPrepared = statement.plan == DbPlan::Kept;
    FreeTheLine();
    if (isPrepared)
    {
        ForgetWhenFull();
        Prepare(statement);
    }

    PGconn* const connection = m_connection.get();
    const QByteArray name = NameOf(statement);
    PQenterPipelineMode(connection);
    for (const SentValues& values : runs)
    {
        if (isPrepared)
            PQsendQueryPrepared(connection, name, values.Count(), values.Pointers(), nullptr, nullptr, 0);
        else
            PQsendQueryParams(connection, statement.sql, values.Count(), nullptr, values.Pointers(), nullptr, nullptr,
                              0);
    }
    PQpipelineSync(connection);

    // Each result is read into its outcome and freed at once: a result of libpq takes some kilobytes, and a batch of
    // calls is thousands of runs. Only the first that failed is kept, for the check; the runs after it were not run.
    std::vector<DbOutcome> outcomes;
    outcomes.reserve(count);
    ResultPtr failure;
    while (PQstatus(connection) == CONNECTION_OK && !PQexitPipelineMode(connection))
    {
        ResultPtr result = NextResult();
        if (!result || failure || PQresultStatus(result.get()) == PGRES_PIPELINE_SYNC)
            continue;
        if (IsSuccess(result.get()))
            outcomes.push_back(OutcomeOf(result));
        else
            failure = std::move(result);
    }

    // A run without a result fails the check, as a lost connection.
    if (failure || outcomes.size() < count)
        Checked(std::move(failure));
    outcomes.resize(count);
    return outcomes;
}

std::unique_ptr<DbCursor> PostgresBackend::Query(const DbStatement& statement, std::span<const DbValue> values,
                                                 DbFetch fetch)
{
    FreeTheLine();
    m_streamIsInTransaction = InTransaction();
    Send(statement, values);
    if (fetch == DbFetch::Whole)
        return std::make_unique<PostgresCursor>(Finish());

    PQsetSingleRowMode(m_connection.get());
    ResultPtr first = NextResult();
    if (PQresultStatus(first.get()) == PGRES_FATAL_ERROR)
        Abandon();
    auto cursor = std::make_unique<PostgresCursor>(Checked(std::move(first)),
                                                   std::static_pointer_cast<PostgresBackend>(shared_from_this()));
    m_stream = cursor.get();
    return cursor;
}

void PostgresBackend::Commit()
{
    // The server answers the COMMIT of a failed transaction with success, and rolls back.
    if (std::string_view(PQcmdStatus(RunSimple("COMMIT").get())) != "COMMIT")
        throw DbException("Транзакция прервана базой данных.");
}

bool PostgresBackend::InTransaction() const
{
    const auto status = PQtransactionStatus(m_connection.get());
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR ||
           (status == PQTRANS_ACTIVE && m_streamIsInTransaction);
}

bool PostgresBackend::IsLost()
{
    // An idle session is sent nothing but the server's last words.
    pollfd socket{PQsocket(m_connection.get()), POLLIN, 0};
    while (!m_stream && PQstatus(m_connection.get()) == CONNECTION_OK && poll(&socket, 1, 0) > 0)
    {
        if (!PQconsumeInput(m_connection.get()))
            return true;
    }
    return PQstatus(m_connection.get()) != CONNECTION_OK;
}

void PostgresBackend::Cancel()
{
    std::array<char, 256> error{};
    PQcancel(m_cancel.get(), error.data(), error.size());
}

void PostgresBackend::SetRolePassword(const QString& role, const QString& password)
{
    const QByteArray name = role.toUtf8();
    QByteArray secret = "NULL";
    if (!password.isEmpty())
    {
        const std::unique_ptr<char, Release> verifier(
            PQencryptPasswordConn(m_connection.get(), password.toUtf8(), name, "scram-sha-256"));
        if (!verifier)
            Checked(nullptr);
        secret = '\'' + QByteArray(verifier.get()) + '\'';
    }
    RunSimple("ALTER ROLE \"" + QByteArray(name).replace('"', "\"\"") + "\" PASSWORD " + secret);
}

} // namespace

std::shared_ptr<DbBackend> OpenPostgres(const DbAddress& address)
{
    return std::make_shared<PostgresBackend>(address);
}

} // namespace velmora
