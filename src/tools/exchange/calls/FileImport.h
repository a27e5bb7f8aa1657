#pragma once

#include "common/work/WorkerContext.h"
#include "tools/pipeline/core/VLMLog.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"

namespace velmora {

/// The two ends of an import's chain: a source that shows its progress and obeys the user's stop, and a log that
/// notices the calls which the database did not take. The nodes in between must not outlive it.
class FileImport final : private IVLMLog
{
public:
    FileImport(IWorkerContext& worker, const VLMDevice& device, IVLMLog& log);

    VLMFileDataSource& Source() { return m_source; }
    IVLMLog& Log() { return *this; }

    /// Opens a row of the operations journal, whose id the calls carry from now on.
    int StartJournal(const QString& name, int userId);
    /// Call it when the source has returned. Throws WorkStopped after a stop, and a failure when calls were not stored.
    void CheckOutcome();

private:
    void ReportMessage(LogMessageType type, const QString& source, const QString& message,
                       const QString& param) override;
    void WriteString(const QString& text) override { m_log.WriteString(text); }

    IWorkerContext& m_worker;
    IVLMLog& m_log;
    bool m_hasUnstoredCalls = false;
    VLMFileDataSource m_source;
    std::stop_callback<std::function<void()>> m_onStop;
};

} // namespace velmora
