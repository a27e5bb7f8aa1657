#include "tools/pipeline/writers/ReportingDayFile.h"

#include "common/Clock.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "tools/pipeline/core/VLMLog.h"

namespace velmora {

ReportingDayFile::ReportingDayFile(const QString& folder, IVLMLog& log)
    : m_folder(folder)
    , m_log(log)
    , m_file(folder, TextEncoding::Ansi)
{}

ReportingDayFile::~ReportingDayFile()
{
    if (m_unwrittenLines > 0)
        m_log.ReportMessage(
            LogMessageType::Error, "FileWriter",
            QString("Запись в файлы дня не возобновилась до остановки. Не записано строк: %1.").arg(m_unwrittenLines));
}

template <typename Step>
bool ReportingDayFile::Try(const Step& step)
{
    try
    {
        step();
        return true;
    }
    catch (const VLMCommonException& error)
    {
        m_log.ReportMessage(LogMessageType::Error, "FileWriter", error.GetMessage());
        return false;
    }
}

bool ReportingDayFile::Open()
{
    if (!Try([this] { CreateDirPath(m_folder); }))
        return false;
    Try([this] { m_file.Open(Clock::Today()); });
    return true;
}

bool ReportingDayFile::WriteLines(DateTime day, const QStringList& lines)
{
    const QString text = lines.join(u"\r\n").append(u"\r\n");
    try
    {
        m_file.Write(day, text);
    }
    catch (const VLMCommonException& error)
    {
        if (m_unwrittenLines == 0)
            m_log.ReportMessage(LogMessageType::Error, "FileWriter",
                                QString("%1: %2.").arg(error.GetMessage(), WriteFailureReason(error.GetCode())),
                                lines.value(0));
        m_unwrittenLines += lines.size();
        return false;
    }
    if (m_unwrittenLines > 0)
    {
        m_log.ReportMessage(LogMessageType::Success, "FileWriter",
                            QString("Запись в файлы дня возобновлена. Не записано строк: %1.").arg(m_unwrittenLines));
        m_unwrittenLines = 0;
    }
    return true;
}

} // namespace velmora
