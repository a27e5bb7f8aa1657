#pragma once

namespace velmora {

/// When the engine plans a statement.
enum class DbPlan
{
    /// Once, and the plan serves every run.
    Kept,
    /// For each run, with its values: for a query on a table that grows from empty, where a plan kept from the first
    /// runs would go on scanning it. PostgreSQL then gets the statement unprepared; SQLite takes no notice, since
    /// without statistics it uses an index whenever one fits.
    EachRun,
};

} // namespace velmora
