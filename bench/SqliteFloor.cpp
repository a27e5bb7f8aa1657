#include "SqliteFloor.h"

#include "Bench.h"
#include "setup/schema/Installation.h"
#include "tools/pipeline/core/VLMCallProcessor.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace velmora::bench {
namespace {

struct Release
{
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
template <typename T>
using Owned = std::unique_ptr<T, Release>;

void Check(int code)
{
    if (code != SQLITE_OK && code != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errstr(code));
}

Owned<sqlite3> Open(const QString& fileName)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(fileName.toUtf8(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr));
    return Owned<sqlite3>(db);
}

Owned<sqlite3_stmt> Prepare(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(db, sql.toUtf8(), -1, &statement, nullptr));
    return Owned<sqlite3_stmt>(statement);
}

/// Copies a table batch by batch, with the reading apart from the writing.
class TableCopy
{
public:
    TableCopy(sqlite3* from, sqlite3* to, const QString& table)
        : m_select(Prepare(from, "SELECT * FROM " + table))
        , m_columnCount(sqlite3_column_count(m_select.get()))
        , m_insert(Prepare(
              to, QString("INSERT INTO %1 VALUES (?%2)").arg(table, QString(", ?").repeated(m_columnCount - 1))))
    {}

    /// False when there was nothing left to read.
    bool ReadBatch()
    {
        m_values.clear();
        for (std::size_t row = 0; row < HeldLines::MaxCount && m_hasMore; ++row)
        {
            m_hasMore = sqlite3_step(m_select.get()) == SQLITE_ROW;
            for (int column = 0; m_hasMore && column < m_columnCount; ++column)
                m_values.emplace_back(sqlite3_value_dup(sqlite3_column_value(m_select.get(), column)));
        }
        return !m_values.empty();
    }

    void WriteBatch()
    {
        for (auto value = m_values.begin(); value != m_values.end();)
        {
            for (int place = 1; place <= m_columnCount; ++place, ++value)
                sqlite3_bind_value(m_insert.get(), place, value->get());
            Check(sqlite3_step(m_insert.get()));
            sqlite3_reset(m_insert.get());
        }
    }

private:
    Owned<sqlite3_stmt> m_select;
    int m_columnCount;
    Owned<sqlite3_stmt> m_insert;
    std::vector<Owned<sqlite3_value>> m_values;
    bool m_hasMore = true;
};

} // namespace

double SecondsToInsertBare(const QString& filledDatabase, const QString& newDatabase)
{
    setup::CreateDatabase({.name = newDatabase}, {});
    const Owned<sqlite3> from = Open(filledDatabase);
    const Owned<sqlite3> to = Open(newDatabase);
    const auto run = [&to](const char* sql) { Check(sqlite3_exec(to.get(), sql, nullptr, nullptr, nullptr)); };
    run("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON; PRAGMA cache_size = -16000");
    run("PRAGMA wal_autocheckpoint = 12000");

    TableCopy calls(from.get(), to.get(), "pbx_call");
    TableCopy details(from.get(), to.get(), "pbx_call_info");
    double elapsed = 0;
    while (calls.ReadBatch() && details.ReadBatch())
    {
        elapsed += Seconds([&] {
            run("BEGIN IMMEDIATE");
            calls.WriteBatch();
            details.WriteBatch();
            run("COMMIT");
        });
    }
    return elapsed;
}

} // namespace velmora::bench
