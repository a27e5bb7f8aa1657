#pragma once

#include <QString>

namespace velmora {

enum class DbKind
{
    Sqlite = 1,
    Postgres = 2,
};

/// How much of a database file a connection keeps in memory. A server has dozens of connections, so most keep little;
/// the one that stores an exchange's calls keeps more of the indexes that every call changes.
enum class DbCache
{
    Small,
    Large,
};

/// A name that ends in ".sqlite" or ".mdb" is a file; any other is the "host[:port]" of a server.
DbKind DbKindOf(const QString& dbName);

/// Where a database is, and who opens it.
struct DbAddress
{
    /// The path of the file, or "host[:port]".
    QString name;
    /// For the server only. Empty ones leave the choice to libpq (PGUSER, PGPASSWORD, ~/.pgpass).
    QString login;
    QString password;
    QString catalog = "calls2";

    DbKind Kind() const { return DbKindOf(name); }
    bool operator==(const DbAddress&) const = default;
};

} // namespace velmora
