#include "tools/base/VLMSettings.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <sys/stat.h>

namespace velmora {

namespace {

QString processProgramDir;
QString processUserDir;
QString processDataDir;

/// The services and the people of one machine share a set-group-id data folder through its group, so what one of them
/// creates there the others must be able to write.
void ShareNewFilesWithGroupOf(const QString& folder)
{
    struct stat status = {};
    if (stat(folder.toUtf8().constData(), &status) == 0 && (status.st_mode & S_ISGID) && (status.st_mode & S_IWGRP))
        umask(umask(S_IRWXO) & ~S_IRWXG);
}

} // namespace

void VLMSettings::Init(const QString& programDir, const QString& userDir, const QString& dataDir)
{
    processProgramDir = AsFolder(programDir);
    processUserDir = AsFolder(userDir);
    processDataDir = AsFolder(dataDir);
    ShareNewFilesWithGroupOf(processDataDir);
}

QString VLMSettings::ProgramDir()
{
    return processProgramDir.isEmpty() ? AsFolder(QCoreApplication::applicationDirPath()) : processProgramDir;
}

QString VLMSettings::UserDir()
{
    return processUserDir;
}

QString VLMSettings::DataDir()
{
    return processDataDir;
}

QString FindDataDir(const QString& programDir)
{
    if (const QString folder = qEnvironmentVariable("VELMORA_DATA_DIR"); !folder.isEmpty())
        return AsFolder(ResolvePath(QDir::currentPath(), folder));

    const QString pointer = AsFolder(programDir) + "datadir.txt";
    const QString folder = ReadConfigLines(pointer).value(0).trimmed();
    if (folder.isEmpty())
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(pointer));
    return AsFolder(ResolvePath(programDir, folder));
}

QString FindExistingDataDir(const QString& programDir)
{
    QString folder = FindDataDir(programDir);
    if (!QFileInfo(folder).isDir())
        throw VLMCommonException(QString("Не найден рабочий каталог программы: '%1'").arg(folder));
    return folder;
}

QString FindUserDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Velmora 2/";
}

} // namespace velmora
