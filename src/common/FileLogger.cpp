#include "common/FileLogger.h"

#include "common/Clock.h"
#include "common/Exception.h"
#include "common/Files.h"

#include <iostream>

namespace velmora {

namespace {

std::mutex processLoggerMutex;
std::shared_ptr<CFileLogger> processLogger;

/// A thread that is writing keeps the logger alive through its release.
std::shared_ptr<CFileLogger> ProcessLogger()
{
    const std::scoped_lock lock(processLoggerMutex);
    return processLogger;
}

} // namespace

CFileLogger::CFileLogger(const QString& folder)
    : m_file(folder, TextEncoding::Utf16)
{
    try
    {
        m_file.Open(Clock::Now());
    }
    catch (const VLMCommonException& error)
    {
        // A program that a full disk kept from starting could not say so.
        if (!IsNoRoom(error.GetCode()))
            throw;
    }
}

CFileLogger::~CFileLogger()
{
    if (!m_unwritten.isEmpty() && !Write(Clock::Now(), {}))
        std::cerr << m_unwritten.toStdString() << std::flush;
}

bool CFileLogger::ReportMessage(QStringView source, QStringView message, int code, QStringView extraText,
                                int extraNumber)
{
    const DateTime now = Clock::Now();
    QString line = QString("%1\t%2\t%3\t%4")
                       .arg(FormatDateTime(now), source, QString::asprintf("0x%X", static_cast<uint>(code)), message);
    if (!extraText.isEmpty())
        line += QString("; (%1)").arg(extraText);
    if (extraNumber != 0)
        line += QString("; (%1)").arg(extraNumber);
    return Write(now, line + "\r\n");
}

bool CFileLogger::ReportString(QStringView text)
{
    return Write(Clock::Now(), QString("\r\n%1\r\n").arg(text));
}

bool CFileLogger::Write(DateTime now, QStringView text)
{
    const std::scoped_lock lock(m_mutex);
    try
    {
        if (!m_unwritten.isEmpty())
        {
            m_file.Write(now, m_unwritten);
            m_unwritten.clear();
        }
        m_file.Write(now, text);
        return true;
    }
    catch (const VLMCommonException& error)
    {
        if (IsNoRoom(error.GetCode()))
            m_unwritten = m_unwritten.append(text).right(MaxUnwrittenChars);
        return false;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool CreateFileLogger(const QString& folder, QString* reason)
{
    const std::scoped_lock lock(processLoggerMutex);
    try
    {
        if (!processLogger)
            processLogger = std::make_shared<CFileLogger>(folder);
        return true;
    }
    catch (const std::exception& error)
    {
        if (reason)
            *reason = ErrorText(error);
        return false;
    }
}

void ReleaseFileLogger()
{
    const std::scoped_lock lock(processLoggerMutex);
    processLogger.reset();
}

void LogMessage(QStringView source, QStringView message, int code, QStringView extraText, int extraNumber)
{
    if (const auto logger = ProcessLogger())
        logger->ReportMessage(source, message, code, extraText, extraNumber);
}

void LogError(QStringView source, const std::exception& error, QStringView extraText, int extraNumber)
{
    const auto* ours = dynamic_cast<const VLMCommonException*>(&error);
    LogMessage(source, ErrorText(error), ours ? ours->GetCode() : 0, extraText, extraNumber);
}

void LogString(QStringView text)
{
    if (const auto logger = ProcessLogger())
        logger->ReportString(text);
}

} // namespace velmora
