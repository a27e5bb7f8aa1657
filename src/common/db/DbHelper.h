#pragma once

#include "common/db/DbConnection.h"

// The database that the process has logged on to, and a connection to it for each thread. Safe on any thread.
namespace velmora {

/// Names the process's database. A thread's connection moves to a new address when the thread next asks for it.
void DbHelperInit(const DbAddress& address);
/// Closes the calling thread's connection and forgets the address.
void DbHelperRelease();
bool DbHelperIsInitialized();

/// The calling thread's own connection. It lives as long as the thread, so a reference to it must never be used by
/// another thread. Throws DbException before logon.
DbConnection& DbGetConnection();
/// The same, at `address`: it moves there unless it is in a transaction. For a component that was given its database,
/// and that shares the thread's connection rather than open one more.
DbConnection& DbGetConnection(DbAddress address);
/// For a component that opens a connection of its own. Throws DbException before logon.
DbAddress DbGetAddress();
/// SQLite before logon.
DbKind DbGetProviderKind();

} // namespace velmora
