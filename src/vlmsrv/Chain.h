#pragma once

#include "tools/base/VLMProfile.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/reporting/VLMCallStatistic.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"
#include "tools/pipeline/writers/VLMDbWriter.h"
#include "vlmsrv/RawLineQueue.h"

#include <future>
#include <thread>

namespace velmora {
class CallChain;
class VLMFileLog;
} // namespace velmora

namespace velmora::server {

/// Everything that one exchange's lines pass through, on a thread that builds it and then supervises its source.
/// A chain that can't be built says why in its error log and stays "Не подключено".
class CChain : private IVLMDataSourceListener
{
public:
    /// Starts the thread.
    CChain(int deviceId, VLMProfile profile);
    /// Closes the chain and waits for it.
    ~CChain() override;
    Q_DISABLE_COPY_MOVE(CChain)

    /// Asks the chain to end once the lines that have arrived are stored. Does not wait.
    void Close();
    /// False when the chain is still at work at the deadline.
    bool WaitUntilEnded(std::chrono::steady_clock::time_point deadline) const;
    /// What its link still held when the chain's stop ran out of time; lost. Asked once the chain has ended.
    qsizetype LinesLeftUnread() const { return m_leftUnread; }

    WorkThreadStatus GetStatus() const;
    /// Empty while the chain is not built.
    ConnectionStatistic GetStatistic() const;
    /// What its calls wait for in the database.
    VLMDbWriter::Wait Waiting() const;
    void ResetStatistic();
    /// Null when its file can't be opened.
    VLMFileLog* ErrorLog() const { return m_log.get(); }
    RawLineQueue& RawLines() { return m_rawLines; }

    /// From the next line on, the calls to store are chosen by this device's thresholds and flags.
    void SetSaveRules(const VLMDevice& device);
    /// The date layout that the parser found in the exchange's records and stored since the chain began, if any.
    std::optional<QString> FoundDateFormat() const;

private:
    void WorkThreadFunc(const std::stop_token& stop);
    void CreateObjects();
    void Supervise(const std::stop_token& stop);
    void ReleaseObjects();
    void Report(const QString& text);
    void OnDataReady(const QString& line) override;
    void OnDateFormatSaved(const QString& format) override;

    const int m_deviceId;
    VLMProfile m_profile;
    std::unique_ptr<VLMFileLog> m_log;
    VLMDevice m_device;
    RawLineQueue m_rawLines;

    /// Guards the next four. Only the work thread changes the two pointers, so it reads them freely.
    mutable std::mutex m_mutex;
    std::unique_ptr<CVLMCommonDataSource> m_source;
    std::unique_ptr<CallChain> m_nodes;
    std::optional<VLMDevice> m_newSaveRules;
    std::optional<QString> m_foundDateFormat;

    /// Set by the work thread before its end.
    qsizetype m_leftUnread = 0;
    std::promise<void> m_end;
    std::future<void> m_ended = m_end.get_future();
    std::jthread m_thread;
};

/// Some of the texts have two lines, and a line more while calls wait for room in the database.
QString GetStatusDescription(WorkThreadStatus status, VLMDbWriter::Wait wait = VLMDbWriter::Wait::Nothing);

} // namespace velmora::server
