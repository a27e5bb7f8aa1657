#include "common/db/DbCommand.h"

#include "common/db/DbProcedure.h"

#include <algorithm>

namespace velmora {

DbCommand::DbCommand(DbConnection& db, const QString& text)
    : m_db(db)
    , m_procedure(db.Compile(text))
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

void DbCommand::ClearParams()
{
    std::ranges::fill(m_values, DbValue());
}

qint64 DbCommand::Execute()
{
    return m_db.Execute(*m_procedure, m_values);
}

DbRecordset DbCommand::OpenRecordset(DbFetch fetch)
{
    return m_db.Query(*m_procedure, m_values, fetch);
}

} // namespace velmora
