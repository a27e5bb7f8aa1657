#pragma once

#include <QString>

namespace velmora {

class DbConnection;

/// Whether this is the user's password: by its salted hash in a file database, by its role on the server.
bool CheckUserPassword(DbConnection& db, const QString& login, const QString& password);
/// Stores the hash, or changes the role's password. The empty password means none, which a server's role can't have:
/// that throws `EmptyServerPasswordText`.
void SetUserPassword(DbConnection& db, int userId, const QString& password);

inline constexpr const char* EmptyServerPasswordText = "На сервере PostgreSQL пароль не может быть пустым.";

} // namespace velmora
