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

constexpr qint64 CopyChunkBytes = 64 * 1024;

/// The first line of a file whose oldest entries were cut.
QString CutText(qint64 count)
{
    return QString("Старые записи удалены, чтобы файл не превышал %1 МБ. Удалено записей: %2.\r\n")
        .arg(VLMFileLog::MaxFileBytes >> 20)
        .arg(count);
}

/// Those that earlier cuts removed, as the first line of the file says.
qint64 CountCutBefore(QFile& file)
{
    const QString counted = CutText(0).section(':', 0, 0) + ": ";
    file.seek(0);
    const QString line = FromAnsi(file.readLine(CopyChunkBytes));
    return line.startsWith(counted) ? line.mid(counted.size()).section('.', 0, 0).toLongLong() : 0;
}

/// The entries in the file's first `bytes`, each known by its source line.
qint64 CountEntries(QFile& file, qint64 bytes)
{
    static const QByteArray mark = ToAnsi(u"\r\nИсточник: ");
    qint64 count = 0;
    QByteArray carried;
    file.seek(0);
    for (qint64 done = 0; done < bytes;)
    {
        const QByteArray chunk = file.read(std::min(CopyChunkBytes, bytes - done));
        if (chunk.isEmpty())
            break;
        done += chunk.size();
        const QByteArray text = carried + chunk;
        count += text.count(mark);
        // A mark across the seam is counted once: the carried part is shorter than the mark.
        carried = text.right(mark.size() - 1);
    }
    return count;
}

/// Where the first entry after `from` begins: just after the blank lines that end the one before.
qint64 NextEntryStart(QFile& file, qint64 from)
{
    file.seek(from);
    const QByteArray chunk = file.read(CopyChunkBytes);
    const qsizetype gap = chunk.indexOf("\r\n\r\n\r\n");
    if (gap >= 0)
        return from + gap + 4;
    const qsizetype lineEnd = chunk.indexOf("\r\n");
    return lineEnd >= 0 ? from + lineEnd + 2 : from;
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
    {
        if (m_writer.size() > MaxFileBytes)
            CutOldest();
        return;
    }

    m_unwritten.push_back(entry);
    m_unwrittenBytes += entry.size();
    while (m_unwrittenBytes > MaxUnwrittenBytes)
    {
        m_unwrittenBytes -= m_unwritten.front().size();
        m_unwritten.pop_front();
        ++m_lostCount;
    }
}

/// Moves the latest half of the file to its start, after the line that counts what went. In place, so that it needs no
/// room; a crash meanwhile garbles only the error file.
void VLMFileLog::CutOldest()
{
    QFile file(m_writer.fileName());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return;
    const qint64 size = file.size();
    const qint64 cut = NextEntryStart(file, size - MaxFileBytes / 2);
    const qint64 cutCount = CountCutBefore(file) + CountEntries(file, cut);
    const QByteArray heading = ToAnsi(CutText(cutCount));

    qint64 to = heading.size();
    file.seek(0);
    if (file.write(heading) != heading.size())
        return;
    for (qint64 from = cut; from < size;)
    {
        file.seek(from);
        const QByteArray chunk = file.read(CopyChunkBytes);
        if (chunk.isEmpty() || !file.seek(to) || file.write(chunk) != chunk.size())
            break;
        from += chunk.size();
        to += chunk.size();
    }
    file.resize(to);

    // A pass that is under way goes on with what remains.
    if (m_reader.isOpen())
        m_reader.seek(std::max(m_reader.pos() - cut, qint64{0}) + heading.size());
}

bool VLMFileLog::WriteWaiting()
{
    const std::lock_guard lock(m_mutex);
    return WriteUnwritten();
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
