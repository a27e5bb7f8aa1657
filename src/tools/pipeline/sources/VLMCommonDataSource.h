#pragma once

#include "common/Clock.h"
#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/core/VLMLog.h"
#include "tools/pipeline/sources/LineAssembler.h"
#include "tools/pipeline/sources/RecordHook.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>

class QThread;

namespace velmora {

enum class WorkThreadStatus
{
    NotStarted = 0,
    Running = 1,
    /// A stop was asked for, and the work thread is ending.
    Stopped = 2,
    Finished = 3,
    /// The reading ended with an error.
    Broken = 4,
    /// The device hung up.
    Closed = 5,
    FailedStart = 6,
    /// Closed by `CloseConnection`.
    NoDataTimeout = 7,
};

class IVLMDataSourceListener
{
public:
    virtual ~IVLMDataSourceListener() = default;

    /// Every raw line, on the thread that reads it, before it is processed.
    virtual void OnDataReady(const QString& line) = 0;
    /// The layout of the exchange's dates that the parser found in a live record and stored in the device's row, on the
    /// thread that reads the lines.
    virtual void OnDateFormatSaved(const QString& /*format*/) {}
};

/// What a host gives each of its sources. All of it outlives the source.
struct DataSourceContext
{
    const VLMDevice& device;
    IVLMLog& log;
    IVLMDataSourceListener* listener = nullptr;
};

/// The head of a processor tree: it reads an exchange's lines on a work thread, a new one at each `Start`, and makes a
/// call of each. One host thread starts it and waits for it; any thread may stop it or ask for its state.
///
/// The host calls `StopAndWait` before it destroys any node of the tree.
class CVLMCommonDataSource : public CVLMCallProcessor
{
public:
    ~CVLMCommonDataSource() override;

    /// Opens the connection and starts reading; false when it can't be opened, which is reported unless `silent`.
    /// Not to be called while the source is running.
    bool Start(bool silent = false);
    /// Asks the reading to end for good; lines that have arrived are still processed. Does not wait.
    void Stop();
    /// Returns when the last line is stored, or passed on unsaved where the database has no room, and the work thread
    /// has ended.
    void StopAndWait();
    /// Asks the reading to end because the exchange is silent; `Start` reopens it. Does not wait.
    void CloseConnection();

    WorkThreadStatus Status() const { return m_status; }
    bool IsThreadClosed() const { return !m_threadRuns; }
    ConnectionType GetConnectionType() const { return m_connectionType; }
    /// When the last line came, or the reading began.
    Clock::Tick TimeOfLastData() const { return m_timeOfLastData; }
    /// The lines that the link still held when the last stop ran out of time, and that are lost. Asked once the source
    /// has stopped.
    virtual qsizetype LinesLeftUnread() const { return 0; }
    /// Null when the host does not listen.
    IVLMDataSourceListener* Listener() const { return m_context.listener; }

    /// These three are set before `Start`.
    void SetSeparators(LineSeparators separators) { m_separators = separators; }
    /// For a link that the host renews regularly: `CloseConnection` and the next `Start` go unreported.
    void SetPanasonicMode(bool on) { m_panasonicMode = on; }
    /// The import that the calls belong to.
    void SetOperationId(int operationId) { m_operationId = operationId; }

    /// Sends a line down the tree on the calling thread. A failure is reported, never thrown.
    void Receive(const QString& line);
    /// Stamps the call with the device, the connection type and the operation, and passes it on.
    void ProcessCall(VLMCall& call) override;
    /// A failure is reported, never thrown.
    void Flush(FlushReason reason) override;

protected:
    /// How often a waiting reader looks whether it should stop.
    static constexpr milliseconds StopCheckInterval = 100ms;

    /// How a source speaks of itself in the log.
    struct Texts
    {
        const char* source;
        /// For failures that bring no text for users of their own.
        const char* openFailure;
        const char* readFailure;
    };

    /// The destructor of the class that implements `ReadLoop` calls `StopAndWait`.
    CVLMCommonDataSource(ConnectionType connectionType, const Texts& texts, const DataSourceContext& context);

    /// These three run on the work thread, in this order. The first two fail by throwing.
    virtual void OpenConnection() = 0;
    virtual void ReadLoop() = 0;
    virtual void CloseDevice() noexcept {}
    /// Runs on the thread that asks for a stop, once `IsStopRequested` is true.
    virtual void OnThreadStop() {}

    bool IsStopRequested() const { return m_stopRequested; }
    /// When the reading was first asked to end, once it has been.
    Clock::Tick StopMoment() const { return m_stopMoment; }
    LineSeparators Separators() const { return m_separators; }
    IVLMLog& Log() const { return m_context.log; }
    void Report(LogMessageType type, const QString& message, const QString& param = {}) const;

private:
    void ThreadRoutine(bool silent, std::promise<bool>& opened);
    bool RunStep(void (CVLMCommonDataSource::*step)(), const char* failureText, bool silent);
    void OnOpened(bool success);
    void OnReadingEnded(bool success);
    void RequestStop();
    void WaitForThread();
    void ReportConnection(LogMessageType type, const char* event) const;
    void ReportCallFailure(const std::exception& error, const QString& param) const;

    const ConnectionType m_connectionType;
    const Texts m_texts;
    const DataSourceContext m_context;
    const RecordHook m_hook;
    LineSeparators m_separators;
    bool m_panasonicMode = false;
    int m_operationId = 0;

    std::unique_ptr<QThread> m_thread;
    /// The tree may hold calls that the work thread read. Used by the host's thread alone.
    bool m_mayHoldCalls = false;
    /// Makes each change of the status one with its message.
    std::mutex m_statusMutex;
    std::atomic<WorkThreadStatus> m_status = WorkThreadStatus::NotStarted;
    std::atomic<bool> m_threadRuns = false;
    std::atomic<bool> m_stopRequested = false;
    std::atomic<Clock::Tick> m_stopMoment;
    std::atomic<Clock::Tick> m_timeOfLastData = Clock::Monotonic();
};

} // namespace velmora
