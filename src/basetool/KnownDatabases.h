#pragma once

#include <QStringList>

#include <optional>

namespace velmora::basetool {

/// The full path of the file that a profile's `DBName` means; nothing when there is no such file, as for a server.
std::optional<QString> NormaliseDbPath(const QString& dbName, const QString& dataDir);

/// The files that the suite's programs are set to use, sorted, each once. Both folders end with a slash.
QStringList CollectDatabaseNames(const QString& dataDir, const QString& userDir);

} // namespace velmora::basetool
