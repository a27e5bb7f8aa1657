#pragma once

#include <QString>

namespace velmora::desk {

/// The call table, with an outer join for each table that the SQL in `clauses` names as "table.column" outside its
/// string literals. Only a contact's lists can give a call more than one row.
QString BuildFromClause(const QString& table, const QString& clauses);

} // namespace velmora::desk
