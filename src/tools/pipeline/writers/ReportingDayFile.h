#pragma once

#include "common/DayFile.h"

namespace velmora {

class IVLMLog;

/// The daily text files of a writer. Failures go to the log, and the next write tries again. Writes that fail in a row,
/// as on a full disk, are reported once with the first line lost, and again with their number when writing works again,
/// or else when the file is destroyed, as at a stop.
class ReportingDayFile
{
public:
    ReportingDayFile(const QString& folder, IVLMLog& log);
    /// The log outlives it.
    ~ReportingDayFile();
    Q_DISABLE_COPY_MOVE(ReportingDayFile)

    /// Creates the folder and today's file; false when the folder can't be created.
    bool Open();
    /// Appends each line with its CR LF; false when they could not be written.
    bool WriteLines(DateTime day, const QStringList& lines);

private:
    template <typename Step>
    bool Try(const Step& step);

    QString m_folder;
    IVLMLog& m_log;
    DayFile m_file;
    /// Since the last write that worked.
    qsizetype m_unwrittenLines = 0;
};

} // namespace velmora
