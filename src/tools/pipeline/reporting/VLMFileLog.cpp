#include "tools/pipeline/reporting/VLMFileLog.h"

#include "common/CodePage.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "tools/base/VLMSettings.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <iostream>

namespace velmora {
namespace {

QString CannotOpenText(const QFile& file)
{
    return QString("Не могу открыть файл '%1'").arg(file.fileName());
}

QString LostText(int count)
{
    return QString("\r\nЗаписи, которые не удалось записать в файл и сохранить в памяти: %1.\r\n").arg(count);
}

/// Leaves no part of the bytes in the file when it can't take all of them, and then keeps the reason.
bool WriteAll(QFile& file, const QByteArray& bytes, QString& failure)
{
    const qint64 written = file.write(bytes);
    if (written == bytes.size())
        return true;
    failure = WriteFailureReason(errno);
    if (written > 0)
        file.resize(file.size() - written);
    return false;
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

VLMFileLog::~VLMFileLog()
{
    if (!WriteUnwritten())
        std::cerr << FromAnsi(UnwrittenText()).toStdString() << std::flush;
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
    Append(ToAnsi(entry));
}

void VLMFileLog::WriteString(const QString& text)
{
    const std::lock_guard lock(m_mutex);
    Append(ToAnsi(text) + "\r\n");
}

QString VLMFileLog::MarkPrefix() const
{
    const std::lock_guard lock(m_mutex);
    const QFileInfo file(m_writer.fileName());
    return file.path() + "/." + file.completeBaseName();
}

void VLMFileLog::Append(const QByteArray& entry)
{
    if (WriteUnwritten() && WriteAll(m_writer, entry, m_writeFailure))
        return;

    m_unwritten.push_back(entry);
    m_unwrittenBytes += entry.size();
    while (m_unwrittenBytes > MaxUnwrittenBytes)
    {
        m_unwrittenBytes -= m_unwritten.front().size();
        m_unwritten.pop_front();
        ++m_lostCount;
    }
}

/// True when nothing waits any longer.
bool VLMFileLog::WriteUnwritten()
{
    if (m_lostCount > 0 && WriteAll(m_writer, ToAnsi(LostText(m_lostCount)), m_writeFailure))
        m_lostCount = 0;
    while (m_lostCount == 0 && !m_unwritten.empty() && WriteAll(m_writer, m_unwritten.front(), m_writeFailure))
    {
        m_unwrittenBytes -= m_unwritten.front().size();
        m_unwritten.pop_front();
    }
    return m_lostCount == 0 && m_unwritten.empty();
}

QByteArray VLMFileLog::UnwrittenText() const
{
    if (m_lostCount == 0 && m_unwritten.empty())
        return {};
    QByteArray text = ToAnsi(QString("\r\nЗаписи ниже не удалось записать в файл '%1' (%2). Они будут записаны, "
                                     "когда это станет возможно.\r\n")
                                 .arg(m_writer.fileName(), m_writeFailure));
    if (m_lostCount > 0)
        text += ToAnsi(LostText(m_lostCount));
    for (const QByteArray& entry : m_unwritten)
        text += entry;
    return text;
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
    m_unwritten.clear();
    m_unwrittenBytes = 0;
    m_lostCount = 0;
}

bool VLMFileLog::PrepareForLoad()
{
    std::unique_lock lock(m_mutex);
    m_reader.close();
    m_tail.reset();
    // Somebody has removed the file, and entries would go on into one that nobody can read.
    if (!m_reader.exists())
    {
        m_writer.close();
        m_writer.open(QIODevice::Append | QIODevice::Unbuffered);
    }
    WriteUnwritten();
    if (m_reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return true;

    lock.unlock();
    ReportMessage(LogMessageType::Error, "FileErrorLog", CannotOpenText(m_reader), m_reader.fileName());
    return false;
}

QByteArray VLMFileLog::GetErrorLogBuf(qsizetype maxSize)
{
    const std::lock_guard lock(m_mutex);
    if (!m_reader.isOpen())
        return {};
    const qsizetype size = std::clamp<qsizetype>(maxSize, 0, MaxChunkSize);
    if (!m_tail)
    {
        if (QByteArray chunk = m_reader.read(size); !chunk.isEmpty())
            return chunk;
        m_tail = UnwrittenText();
    }
    QByteArray chunk = m_tail->first(std::min(size, m_tail->size()));
    m_tail->remove(0, chunk.size());
    return chunk;
}

} // namespace velmora
