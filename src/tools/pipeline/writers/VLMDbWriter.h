#pragma once

#include "common/Clock.h"
#include "common/db/DbException.h"
#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/writers/CallStore.h"
#include "tools/pipeline/writers/OutageMark.h"

#include <atomic>
#include <deque>
#include <memory>
#include <optional>
#include <span>

namespace velmora {

class IVLMLog;

/// Stores the calls that the device's options admit. It holds records back until they can share a transaction, within
/// `HeldLines`, and passes them on in their order after the commit, so that its children see `isSaved` only on what is
/// durable. It commits when it is flushed, and only then: once it holds `HeldLines::MaxCount` records, has held the
/// first for `HeldLines::MaxAge` or holds its share of a `HeldLinesBudget`, it has no room for more, and its source
/// flushes where that is safe (`IVLMCallProcessor`). Each call that could not be stored is reported once with its line
/// and goes on unsaved, also when its whole batch failed for a reason that no wait would mend.
///
/// A database without room, or one that another program keeps busy, refuses no call: the writer keeps its records and
/// offers them again at the first flush after each `DatabaseRetryInterval`, reporting the outage once, and its end,
/// also across restarts of the process where its log keeps marks. For a live link it then holds at most
/// `HeldLines::MaxCount` records, and no more than its share of the budget; older ones go on unsaved, reported with
/// whether the day file took their lines. A source that can read its lines again (`WhileAway::Wait`) passes none on
/// unsaved: it takes no more lines meanwhile, and waits in the same way for a database that is away.
/// `IsWaitingForDatabase` tells of either wait.
///
/// A call is stored only once its pending look-ups are made, so that it has its subscriber and price: they are asked
/// again before each commit, however recently a look-up found the database away. While it is still away, the calls
/// wait where the source waits, and otherwise go on unsaved, each reported once; while it is busy or full, they wait.
class VLMDbWriter : public CVLMCallProcessor
{
public:
    /// The source of its reports. A report of a call that is not stored carries the call's line.
    static constexpr const char* LogSource = "DBDataWriter";

    /// What becomes of the calls while the database is away.
    enum class WhileAway
    {
        /// They go on unsaved, each reported with its line, as a live link's lines can't wait.
        PassOnUnsaved,
        /// They wait, as for room: for a source that still has its lines, such as a file, and takes no more lines while
        /// they wait but those that finish a record.
        Wait,
    };

    /// What its held calls wait for.
    enum class Wait : std::uint8_t
    {
        Nothing,
        Room,
        Database,
        /// Another program holds it for longer than a writer waits.
        Busy,
    };

    /// For the calls of this device, into `store` or, without one, the database of the module. Throws before logon.
    VLMDbWriter(const VLMDevice& device, IVLMLog& log, WhileAway whileAway = WhileAway::PassOnUnsaved,
                HeldLinesBudget& budget = HeldLinesBudget::Process(), std::unique_ptr<CallStore> store = nullptr);

    void ProcessCall(VLMCall& call) override;
    void Flush(FlushReason reason) override;
    /// Any thread may ask these two.
    bool IsWaitingForDatabase() const override { return m_wait != Wait::Nothing; }
    Wait Waiting() const { return m_wait; }
    void StopWaitingForDatabase(HeldCalls fate) override;
    bool HasRoomForMore() const override;

private:
    /// Held calls offered to the store together.
    struct Batch
    {
        /// The admitted ones, as the store left them: by them it tells what came of a commit that was not
        /// confirmed, so a batch that waits is offered again as it is.
        std::vector<CallStore::Entry> entries;
        /// Those before it are given up.
        std::size_t first = 0;
        /// The batch covers this many held calls from the first on, admitted or not.
        std::size_t heldCount = 0;

        std::span<CallStore::Entry> Offered() { return std::span(entries).subspan(first); }
        void GiveUp(const VLMCall& firstHeld);
    };

    bool IsCommitDue() const;
    void SaveHeldCalls();
    std::optional<DbException> MakePendingLookups();
    Batch TakeBatch(const std::optional<DbException>& away);
    bool IsAttemptDue() const;
    void KeepWithinLimits();
    void WaitForDatabase(const DbException& error);
    void ReportStoring();
    void PassOnUnsaved(std::size_t count);
    void PassOn(std::size_t count);
    void ReportSaveError(const QString& failure, const VLMCall& call);

    IVLMLog& m_log;
    const VLMDevice& m_device;
    const WhileAway m_whileAway;
    std::unique_ptr<CallStore> m_store;
    /// Its storage goes with its calls, so that a writer that was busy once keeps nothing of it.
    std::deque<VLMCall> m_held;
    HeldLinesBudget::Share m_share;
    Clock::Tick m_heldSince;
    /// The first of the held calls, while they wait.
    std::optional<Batch> m_waiting;
    /// Set while calls wait for the database.
    std::optional<Clock::Tick> m_nextAttempt;
    std::atomic<Wait> m_wait = Wait::Nothing;
    OutageMark m_outageMark;
    /// What the outage reported was, from the first call that met it to the first that was stored again, across
    /// restarts of the source, and of the process by its mark.
    std::optional<DbException::Reason> m_outage;
    /// While the report of the outage waits in the log's memory, the mark waits for it.
    bool m_isMarkDue = false;
    /// Whether the lines of the calls that the last report of an overflow spoke of are in the day file.
    std::optional<bool> m_overflowInDayFile;
};

} // namespace velmora
