#include "tools/base/VLMSettings.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace velmora {

namespace {

QString processProgramDir;
QString processUserDir;
QString processDataDir;

} // namespace

void VLMSettings::Init(const QString& programDir, const QString& userDir, const QString& dataDir)
{
    processProgramDir = AsFolder(programDir);
    processUserDir = AsFolder(userDir);
    processDataDir = AsFolder(dataDir);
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
