#pragma once

#include <QString>

namespace velmora {

class DbConnection;

/// Whether this is the user's password: by its salted hash in a file database, by its role on the server.
bool CheckUserPassword(DbConnection& db, const QString& login, const QString& password);
/// Stores the hash, or changes the role's password. The empty password means none.
void SetUserPassword(DbConnection& db, int userId, const QString& password);

} // namespace velmora
