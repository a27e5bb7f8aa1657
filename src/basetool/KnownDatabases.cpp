#include "basetool/KnownDatabases.h"

#include "common/Files.h"
#include "tools/base/VLMConnectionManager.h"
#include "tools/base/VLMProfile.h"

namespace velmora::basetool {

std::optional<QString> NormaliseDbPath(const QString& dbName, const QString& dataDir)
{
    const QString name = dbName.trimmed();
    if (DbKindOf(name) != DbKind::Sqlite)
        return std::nullopt;
    const QString path = ResolveDbName(name, dataDir);
    return FileExists(path) ? std::optional(path) : std::nullopt;
}

QStringList CollectDatabaseNames(const QString& dataDir, const QString& userDir)
{
    const QString profiles[] = {
        dataDir + "settings/db.ini",     dataDir + "settings/sniffer.ini", dataDir + "settings/tesktapi.ini",
        userDir + "settings/pbxapp.ini", userDir + "settings/gsmapp.ini",  userDir + "settings/teskphone.ini",
    };

    QStringList paths;
    for (const QString& fileName : profiles)
    {
        VLMProfile profile;
        profile.Init(fileName);
        profile.SetSection("connection");
        if (const std::optional<QString> path = NormaliseDbPath(profile.GetParam("DBName"), dataDir))
            paths << *path;
    }
    paths.sort();
    paths.removeDuplicates();
    return paths;
}

} // namespace velmora::basetool
