#pragma once

#include "common/db/DbConnection.h"

namespace velmora {

/// The `Name` of a table's row; empty when there is no such row.
QString LookupName(DbConnection& db, const QString& table, int id);
/// The statement that lists `Id` and `Name` of a table's rows, by name.
QString NamesOf(const QString& table, const QString& condition = "1 = 1");
/// The `ParamValue` of a row of `config`; empty when there is no such row.
QString GetConfigValue(DbConnection& db, const QString& paramName);

} // namespace velmora
