#pragma once

#include <QStringList>

// Who may do what on a PostgreSQL server. Every user of the suite is a login role of the same name in one group.
namespace velmora {
class DbConnection;
}

namespace velmora::setup {

inline constexpr const char* UsersRole = "velmora_users";

/// The group and its members, as far as the server has them.
QStringList SuiteRoles(DbConnection& db);
void DropRole(DbConnection& db, const QString& role);

/// Makes the login a role in the group, unless it is one. Throws when the server has a role of that name outside the
/// group: its password is not ours to change.
void EnsureLoginRole(DbConnection& db, const QString& login);

/// Opens the database to the group alone, which may use every table and counter that is created from now on, and makes
/// `owner` the creator of whatever the running transaction creates.
void GrantDatabase(DbConnection& db, const QString& owner);

} // namespace velmora::setup
