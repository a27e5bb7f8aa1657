#pragma once

#include "common/DateTime.h"
#include "common/TextFile.h"

#include <memory>

namespace velmora {

/// "FOLDER/2026/12/20261226.txt"
QString DayFilePath(const QString& folder, DateTime day);

/// One text file a day under a folder, kept open until a write names another day. Not synchronized.
class DayFile
{
public:
    DayFile(QString folder, TextEncoding encoding);

    /// Creates the day's folders and file as needed. After a failure, which throws, the next call tries again.
    void Open(DateTime day);
    /// Opens the day's file and appends the text.
    void Write(DateTime day, QStringView text);
    void Close();

private:
    QString m_folder;
    TextEncoding m_encoding;
    DateTime m_day;
    std::unique_ptr<CTextFile> m_file;
};

} // namespace velmora
