#pragma once

#include "common/db/DbConnection.h"
#include "common/db/DbPlan.h"

#include <functional>
#include <vector>

namespace velmora {

/// A procedure or SQL text that is run many times, or whose parameters are known only at run time.
/// An unset parameter is NULL, an unknown one is an error, and values stay set between runs.
/// It survives a reopening of its connection, which must outlive it.
class DbCommand
{
public:
    /// Throws when `sys_proc` has no such procedure.
    DbCommand(DbConnection& db, const QString& text, DbPlan plan = DbPlan::Kept);

    /// Names are written with their "@", in any case.
    bool HasParam(std::string_view name) const;
    void SetParam(std::string_view name, DbValue value);
    void SetParams(DbParams params);

    /// For a hot loop: look the name up once, then set by position.
    std::size_t ParamIndex(std::string_view name) const;
    void SetParamAt(std::size_t index, DbValue value) { m_values[index] = std::move(value); }

    /// As DbConnection::Run.
    qint64 Execute();
    /// Runs it `count` times, in the open transaction or else in one of its own, and gives each run's result.
    /// `setParams` sets the values of a run, given its number. A server gets the runs of a single statement in one
    /// round trip. `RowsAffected` says nothing afterwards.
    std::vector<qint64> ExecuteMany(std::size_t count, const std::function<void(std::size_t)>& setParams);
    DbRecordset OpenRecordset(DbFetch fetch = DbFetch::Whole);

private:
    DbConnection& m_db;
    std::shared_ptr<DbProcedure> m_procedure;
    std::vector<DbValue> m_values;
};

} // namespace velmora
