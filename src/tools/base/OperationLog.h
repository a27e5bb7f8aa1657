#pragma once

#include <QString>

// The journal of long operations. Rows that carry an operation's id can be rolled back together.
namespace velmora {

class DbConnection;

/// Returns the new operation's id.
int StartOperation(DbConnection& db, const QString& name, int userId);
void FinishOperation(DbConnection& db, int operationId);

} // namespace velmora
