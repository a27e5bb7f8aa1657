#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/core/VLMLog.h"

#include <QFile>

#include <deque>
#include <mutex>
#include <optional>

namespace velmora {

/// A connection's error file, "ErrorLog/Errors_ID.txt" in the data folder, in ANSI. As the last node of the chain it
/// also writes down the errors that each call has gathered. Safe on any thread.
///
/// Entries that the file does not take, as on a full disk, wait in memory, the latest `MaxUnwrittenBytes` of them, and
/// are written before the next entry. A pass through the file ends with them.
///
/// The file keeps the latest entries: once it passes `MaxFileBytes`, the oldest go, so that about half of that remains,
/// and its first line says how many have gone since it was last cleared. So a long outage, which reports each line that
/// the day file keeps, never fills the disk.
class VLMFileLog final : public CVLMCallProcessor, public IVLMLog
{
public:
    static constexpr qsizetype MaxChunkSize = 4094;
    static constexpr qsizetype MaxUnwrittenBytes = 256 * 1024;
    static constexpr qint64 MaxFileBytes = 8 << 20;

    /// Opens the device's file for appending. Throws when it can't.
    explicit VLMFileLog(int deviceId);
    /// What the file never took goes to the standard error, which a service's journal keeps.
    ~VLMFileLog() override;
    Q_DISABLE_COPY_MOVE(VLMFileLog)

    void ProcessCall(VLMCall& call) override;
    void ReportMessage(LogMessageType type, const QString& source, const QString& message,
                       const QString& param = {}) override;
    void WriteString(const QString& text) override;
    /// Beside the file, hidden: "ErrorLog/.Errors_ID".
    QString MarkPrefix() const override;
    bool WriteWaiting() override;

    /// The reports other than successes since the count was last reset.
    int ErrorCount() const;
    void ResetErrorCount();
    /// Empties the file and resets the count.
    void Clear();

    /// Begins a pass through the file. False, after a report, when it can't be read.
    bool PrepareForLoad();
    /// The next bytes of that pass; none at its end, or when none has begun.
    QByteArray GetErrorLogBuf(qsizetype maxSize = MaxChunkSize);

private:
    void Append(const QByteArray& entry);
    void CutOldest();
    bool WriteUnwritten();
    QByteArray UnwrittenText() const;

    mutable std::mutex m_mutex;
    QFile m_writer;
    QFile m_reader;
    int m_errorCount = 0;
    std::deque<QByteArray> m_unwritten;
    qsizetype m_unwrittenBytes = 0;
    /// Entries that were neither written nor kept.
    int m_lostCount = 0;
    QString m_writeFailure;
    /// What a pass gives after the end of the file; empty until it gets there.
    std::optional<QByteArray> m_tail;
};

} // namespace velmora
