#pragma once

#include "common/DayFile.h"

#include <mutex>

namespace velmora {

/// A program's daily log: time, source, code and text, separated by tabs. Safe on any thread; writing never throws.
///
/// What a full disk does not take waits in memory, the latest `MaxUnwrittenChars` of it, and is written first once
/// there is room.
class CFileLogger
{
public:
    static constexpr qsizetype MaxUnwrittenChars = 64 * 1024;

    /// Opens today's file, and throws when it can't for another reason than a full disk.
    explicit CFileLogger(const QString& folder);
    /// What the file never took goes to the standard error, which a service's journal keeps.
    ~CFileLogger();
    Q_DISABLE_COPY_MOVE(CFileLogger)

    /// False when the event could not be written.
    bool ReportMessage(QStringView source, QStringView message, int code = 0, QStringView extraText = {},
                       int extraNumber = 0);
    /// A block of text set off by line ends.
    bool ReportString(QStringView text);

private:
    bool Write(DateTime now, QStringView text);

    std::mutex m_mutex;
    DayFile m_file;
    QString m_unwritten;
};

/// Starts the process's log, unless it has one already. False, and why in `reason`, when the log can't be opened.
bool CreateFileLogger(const QString& folder, QString* reason = nullptr);
void ReleaseFileLogger();

/// Write to the process's log; nothing happens without one.
void LogMessage(QStringView source, QStringView message, int code = 0, QStringView extraText = {}, int extraNumber = 0);
void LogError(QStringView source, const std::exception& error, QStringView extraText = {}, int extraNumber = 0);
void LogString(QStringView text);

} // namespace velmora
