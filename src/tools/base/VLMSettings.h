#pragma once

#include <QString>

namespace velmora {

/// The folders of the process, each with a trailing slash. Set once at start-up, before any other thread runs.
class VLMSettings
{
public:
    static void Init(const QString& programDir, const QString& userDir, const QString& dataDir);

    /// Where the programs are; the executable's own folder until `Init`.
    static QString ProgramDir();
    /// "Velmora 2" in the user's configuration folder.
    static QString UserDir();
    /// The installation's data folder.
    static QString DataDir();
};

/// The data folder of VELMORA_DATA_DIR, else of the first line of "datadir.txt" in the program folder. It need not
/// exist. Throws "Ошибка чтения файла '…'".
QString FindDataDir(const QString& programDir);
/// The same, but a missing folder throws "Не найден рабочий каталог программы: '…'".
QString FindExistingDataDir(const QString& programDir);
/// The per-user folder. It need not exist.
QString FindUserDir();

} // namespace velmora
