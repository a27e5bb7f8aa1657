#pragma once

#include "common/db/DbCommand.h"

namespace velmora::phonebook {

/// Stores a row with the table's `p_upd_…` procedure, or with `p_ins_…` when `id` is 0 or less. Returns its id.
inline int SaveRecord(DbConnection& db, const QString& table, int id, DbParams values)
{
    if (id <= 0)
        return static_cast<int>(db.Run("p_ins_" + table, values));

    DbCommand update(db, "p_upd_" + table);
    update.SetParams(values);
    update.SetParam("@Id", id);
    update.Execute();
    return id;
}

} // namespace velmora::phonebook
