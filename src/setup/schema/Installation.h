#pragma once

#include "common/db/DbAddress.h"
#include "setup/schema/UndoLog.h"

namespace velmora::setup {

/// The login of the user that every new database has, with all rights.
inline constexpr const char* AdminLogin = "admin";

/// Creates the database with its tables, views, procedures, seed rows and the user `AdminLogin`. On the server the
/// address carries the login of the server's administrator. It never touches an existing database, and a failure,
/// which throws, leaves nothing behind. The result takes it all back, should a later step fail.
Undo CreateDatabase(const DbAddress& address, const QString& adminPassword);

/// Creates the user without any rights, or sets the password of an existing one; on the server, of its role too.
/// Returns the user's id.
int SetUpUser(const DbAddress& address, const QString& login, const QString& password);

/// Whether the programs with windows take the saved logon too, and so let anybody in as the administrator.
enum class Autologon
{
    Off,
    On,
};

/// Fills the data folder with the files and folders that the programs need, from "datadir" in the program folder, and
/// saves the logon with which the services start. `dbName` is written as it is given. Files that are there already
/// stay. A failure, which throws, leaves the folder as it was, and so does calling the result.
Undo CreateDataFolder(const QString& programDir, const QString& dataDir, const QString& dbName,
                      const QString& adminPassword, Autologon autologon);

} // namespace velmora::setup
