#include "common/Exception.h"
#include "common/Files.h"
#include "setup/schema/DeviceProfile.h"
#include "setup/schema/Installation.h"
#include "tools/base/SavedPassword.h"
#include "tools/base/VLMConnectionManager.h"

#include <QDir>

namespace velmora::setup {
namespace {

/// The exchange that the seed rows describe.
constexpr int FirstDeviceId = 1;

void WriteNewFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(content) != content.size() || !file.flush())
        throw VLMCommonException(QString("Ошибка создания файла '%1'").arg(path));
}

void CopyMissingFiles(const QDir& source, const QString& target, UndoLog& log)
{
    log.CreateFolder(target);
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name))
    {
        const QString copy = AsFolder(target) + entry.fileName();
        if (entry.isDir())
            CopyMissingFiles(entry.filePath(), copy, log);
        else if (!FileExists(copy))
        {
            log.WillWriteFile(copy);
            // Written anew, not copied: the permissions are those of the data folder, not of the installed original.
            WriteNewFile(copy, ReadWholeFile(entry.filePath()));
            // Settings are where passwords get written, also by hand.
            if (source.dirName() == "settings")
                QFile::setPermissions(copy, QFile::permissions(copy) & ~(QFile::ReadOther | QFile::WriteOther));
        }
    }
}

void SaveLogon(const QString& path, const QString& dbName, const QString& password, Autologon autologon)
{
    const std::optional<QString> scrambled = EncryptPassword(password);
    if (!scrambled)
        throw VLMCommonException(PasswordNotSavedText);

    VLMProfile profile;
    profile.Init(path);
    profile.SetSection("connection");
    profile.SetParam("DBName", dbName);
    profile.SetParam("Login", AdminLogin);
    profile.SetParam("Password", *scrambled);
    profile.SetParam("Autologon", autologon == Autologon::On);
    profile.Save();
}

} // namespace

Undo CreateDataFolder(const QString& programDir, const QString& dataDir, const QString& dbName,
                      const QString& adminPassword, Autologon autologon)
{
    const QDir originals(AsFolder(programDir) + "datadir");
    if (!originals.exists())
        throw VLMCommonException(QString("Не найден каталог '%1'").arg(originals.path()));

    UndoLog log;
    CopyMissingFiles(originals, dataDir, log);
    for (const char* folder : {"config", "ErrorLog", "logs"})
        log.CreateFolder(AsFolder(dataDir) + folder);
    if (!FileExists(DeviceProfilePath(dataDir, FirstDeviceId)))
        log.Add(WriteDeviceProfile(dataDir, FirstDeviceId, "FILE"));

    const QString dbProfile = AsFolder(dataDir) + "settings/db.ini";
    log.WillWriteFile(dbProfile);
    SaveLogon(dbProfile, dbName, adminPassword, autologon);
    return log.Commit();
}

} // namespace velmora::setup
