#pragma once

#include "common/db/DbAddress.h"
#include "common/db/DbPlan.h"
#include "common/db/DbRecordset.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

// What an engine gives the database layer. Nothing outside common/db includes this.
namespace velmora {

/// A value as the engine holds it; dates and times are texts in their stored form.
using DbCell = std::variant<std::monostate, qint64, double, std::string_view>;

struct DbColumn
{
    QString name;
    /// Nothing for a computed column of which only NULLs were seen.
    std::optional<DbType> type;
    /// False when the type is a guess from the values.
    bool declared = true;
};

class DbCursor
{
public:
    virtual ~DbCursor() = default;

    /// Moves to the next row, at first to the first one; false at the end.
    virtual bool Next() = 0;
    /// A text is valid until `Next`.
    virtual DbCell Cell(int column) const = 0;
    /// `Cell` of the columns from `first` on, one for each place in `cells`.
    virtual void Cells(int first, std::span<DbCell> cells) const
    {
        for (DbCell& cell : cells)
            cell = Cell(first++);
    }
    /// -1 when it is not known.
    virtual qint64 RowCount() const { return -1; }

    const std::vector<DbColumn>& Columns() const { return m_columns; }

protected:
    std::vector<DbColumn> m_columns;
};

/// One statement in an engine's own spelling.
struct DbStatement
{
    /// Unique in the process: the key under which a back end keeps it prepared.
    quint64 id;
    QByteArray sql;
    /// For each numbered placeholder, the position of its value among the procedure's parameters.
    std::vector<std::size_t> parameters;
    bool isSelect;
    DbPlan plan = DbPlan::Kept;
};

struct DbOutcome
{
    /// The first value of the first row, when there is a row and that value is a number.
    std::optional<qint64> value;
    /// Nothing for a statement that only reads.
    std::optional<qint64> rowsAffected;
};

/// One open session with an engine.
class DbBackend : public std::enable_shared_from_this<DbBackend>
{
public:
    /// How many statements a session, and how many texts a connection, keeps prepared before it starts afresh.
    static constexpr std::size_t CacheLimit = 512;

    virtual ~DbBackend() = default;

    virtual void Prepare(const DbStatement& statement) = 0;
    virtual DbOutcome Execute(const DbStatement& statement, std::span<const DbValue> values) = 0;
    /// `valuesOf` gives the values of a run, valid until it is called again.
    using ValuesOfRun = std::function<std::span<const DbValue>(std::size_t)>;
    virtual std::vector<DbOutcome> ExecuteMany(const DbStatement& statement, std::size_t count,
                                               const ValuesOfRun& valuesOf)
    {
        std::vector<DbOutcome> outcomes;
        for (std::size_t run = 0; run < count; ++run)
            outcomes.push_back(Execute(statement, valuesOf(run)));
        return outcomes;
    }
    virtual std::unique_ptr<DbCursor> Query(const DbStatement& statement, std::span<const DbValue> values,
                                            DbFetch fetch) = 0;

    virtual void Begin() = 0;
    virtual void Commit() = 0;
    /// Runs transaction control without parameters or rows.
    virtual void Control(const char* sql) = 0;
    /// False once the engine has ended the transaction by itself.
    virtual bool InTransaction() const = 0;

    /// Notices, without a round trip, a server that has closed the session.
    virtual bool IsLost() = 0;
    /// From any thread.
    virtual void Cancel() = 0;
    virtual void SetRolePassword(const QString& role, const QString& password) = 0;
    /// How much of an SQLite file the session keeps in memory; a server keeps its own.
    virtual void SetCache(DbCache /*cache*/) {}
};

std::shared_ptr<DbBackend> OpenSqlite(const DbAddress& address, DbCache cache);
std::shared_ptr<DbBackend> OpenPostgres(const DbAddress& address);

} // namespace velmora
