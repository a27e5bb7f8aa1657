#include "common/db/DbCommand.h"

#include "common/db/DbProcedure.h"
#include "common/db/DbTransaction.h"

namespace velmora {
namespace {

/// The connection keeps one compiled procedure a text for all its commands, so another plan takes a copy.
std::shared_ptr<DbProcedure> Planned(std::shared_ptr<DbProcedure> procedure, DbPlan plan)
{
    if (plan == DbPlan::Kept)
        return procedure;
    auto own = std::make_shared<DbProcedure>(*procedure);
    own->SetPlan(plan);
    return own;
}

} // namespace

DbCommand::DbCommand(DbConnection& db, const QString& text, DbPlan plan)
    : m_db(db)
    , m_procedure(Planned(db.Compile(text), plan))
    , m_values(m_procedure->ParamCount())
{}

bool DbCommand::HasParam(std::string_view name) const
{
    return m_procedure->FindParam(name).has_value();
}

void DbCommand::SetParam(std::string_view name, DbValue value)
{
    SetParamAt(ParamIndex(name), std::move(value));
}

void DbCommand::SetParams(DbParams params)
{
    for (const auto& [name, value] : params)
        SetParam(name, value);
}

std::size_t DbCommand::ParamIndex(std::string_view name) const
{
    return m_procedure->ParamIndex(name);
}

qint64 DbCommand::Execute()
{
    return m_db.Execute(*m_procedure, m_values);
}

std::vector<qint64> DbCommand::ExecuteMany(std::size_t count, const std::function<void(std::size_t)>& setParams)
{
    // No savepoint: under one, SQLite copies to a file every page that each run changes.
    std::optional<DbTransaction> transaction;
    if (!m_db.InTransaction())
        transaction.emplace(m_db);

    std::vector<qint64> results;
    if (const auto statements = m_procedure->Statements(); statements.size() == 1)
    {
        const auto valuesOf = [&](std::size_t run) {
            setParams(run);
            return std::span<const DbValue>(m_values);
        };
        for (const DbOutcome& outcome : m_db.Backend().ExecuteMany(statements.front(), count, valuesOf))
            results.push_back(outcome.value.value_or(0));
    }
    else
    {
        for (std::size_t run = 0; run < count; ++run)
        {
            setParams(run);
            results.push_back(Execute());
        }
    }
    if (transaction)
        transaction->Commit();
    return results;
}

DbRecordset DbCommand::OpenRecordset(DbFetch fetch)
{
    return m_db.Query(*m_procedure, m_values, fetch);
}

} // namespace velmora
