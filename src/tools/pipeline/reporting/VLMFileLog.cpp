#include "tools/pipeline/reporting/VLMFileLog.h"

#include "common/CodePage.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "tools/base/VLMSettings.h"

#include <algorithm>

namespace velmora {
namespace {

QString CannotOpenText(const QFile& file)
{
    return QString("Не могу открыть файл '%1'").arg(file.fileName());
}

} // namespace

VLMFileLog::VLMFileLog(int deviceId)
{
    const QString folder = VLMSettings::DataDir() + "ErrorLog";
    CreateDirPath(folder);
    m_writer.setFileName(folder + QString("/Errors_%1.txt").arg(deviceId));
    m_reader.setFileName(m_writer.fileName());
    if (!m_writer.open(QIODevice::Append | QIODevice::Unbuffered))
        throw VLMCommonException(CannotOpenText(m_writer));
}

void VLMFileLog::ProcessCall(VLMCall& call)
{
    if (call.IsData())
    {
        for (const VLMError& error : call.errors)
            ReportMessage(LogMessageType::Error, error.source, error.message, call.rawString);
    }
    ProcessChildren(call);
}

void VLMFileLog::ReportMessage(LogMessageType type, const QString& source, const QString& message, const QString& param)
{
    QString entry =
        QString("\r\n%1\r\nИсточник: %2\r\nСообщение: %3\r\n").arg(FormatDateTime(Clock::Now()), source, message);
    if (!param.isEmpty())
        entry += "Параметры: " + param + "\r\n";
    entry += "\r\n";

    const std::lock_guard lock(m_mutex);
    if (type != LogMessageType::Success)
        ++m_errorCount;
    m_writer.write(ToAnsi(entry));
}

void VLMFileLog::WriteString(const QString& text)
{
    const std::lock_guard lock(m_mutex);
    m_writer.write(ToAnsi(text) + "\r\n");
}

int VLMFileLog::ErrorCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_errorCount;
}

void VLMFileLog::ResetErrorCount()
{
    const std::lock_guard lock(m_mutex);
    m_errorCount = 0;
}

void VLMFileLog::Clear()
{
    const std::lock_guard lock(m_mutex);
    m_errorCount = 0;
    m_writer.resize(0);
}

bool VLMFileLog::PrepareForLoad()
{
    std::unique_lock lock(m_mutex);
    m_reader.close();
    // Somebody has removed the file, and entries would go on into one that nobody can read.
    if (!m_reader.exists())
    {
        m_writer.close();
        m_writer.open(QIODevice::Append | QIODevice::Unbuffered);
    }
    if (m_reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return true;

    lock.unlock();
    ReportMessage(LogMessageType::Error, "FileErrorLog", CannotOpenText(m_reader), m_reader.fileName());
    return false;
}

QByteArray VLMFileLog::GetErrorLogBuf(qsizetype maxSize)
{
    const std::lock_guard lock(m_mutex);
    return m_reader.isOpen() ? m_reader.read(std::clamp<qsizetype>(maxSize, 0, MaxChunkSize)) : QByteArray();
}

} // namespace velmora
