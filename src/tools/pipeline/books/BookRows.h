#pragma once

#include "common/db/DbConnection.h"
#include "tools/pipeline/books/DatedRecords.h"

#include <optional>

namespace velmora {

/// A price, a rate or a percentage. Like NULL, -1 says that it is not set.
inline std::optional<double> ReadAmount(const DbRecordset& row, const char* column)
{
    const double amount = row.GetDouble(column);
    return amount == -1 ? std::nullopt : std::optional(amount);
}

/// Loads a table or view that has `Id` and `DateFrom`. A row without a date holds from the earliest day on.
template <typename Record>
DatedRecords<Record> LoadDatedRecords(DbConnection& db, const QString& table, const char* ownerColumn,
                                      Record (*read)(const DbRecordset&))
{
    DatedRecords<Record> records;
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT * FROM [" + table + "] ORDER BY [DateFrom] NULLS FIRST, [Id]"))
        records.AddRecord(row.GetInt(ownerColumn), row.GetDateTime("DateFrom"), read(row));
    return records;
}

} // namespace velmora
