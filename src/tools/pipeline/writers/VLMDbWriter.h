#pragma once

#include "common/Clock.h"
#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/writers/CallStore.h"

#include <atomic>
#include <deque>
#include <optional>

namespace velmora {

class IVLMLog;

/// Stores the calls that the device's options admit. It holds records back until they can share a transaction, within
/// `HeldLines`, and passes them on in their order after the commit, so that its children see `isSaved` only on what is
/// durable.
/// Each call that could not be stored is reported with its line.
///
/// A database without room refuses no call: the writer keeps its records and offers them again every
/// `RoomRetryInterval`, reporting the outage once, and its end. Meanwhile it holds at most `HeldLines::MaxCount`
/// records; older ones go on unsaved.
class VLMDbWriter : public CVLMCallProcessor
{
public:
    /// The source of its reports. A report of a call that is not stored carries the call's line.
    static constexpr const char* LogSource = "DBDataWriter";

    /// For the calls of this device. Throws before logon.
    VLMDbWriter(const VLMDevice& device, IVLMLog& log);

    void ProcessCall(VLMCall& call) override;
    void Flush(FlushReason reason) override;
    /// Any thread may ask.
    bool IsWaitingForRoom() const override { return m_isWaitingForRoom; }
    void StopWaitingForRoom(HeldCalls fate) override;

private:
    void SaveHeldCalls();
    bool IsAttemptDue() const;
    void WaitForRoom(const QString& reason);
    void PassOnUnsaved(std::size_t count);
    void PassOn(std::size_t count);
    void ReportSaveError(const QString& failure, const VLMCall& call);

    IVLMLog& m_log;
    const VLMDevice& m_device;
    CallStore m_store;
    std::deque<VLMCall> m_held;
    Clock::Tick m_heldSince;
    /// Set while calls wait for room.
    std::optional<Clock::Tick> m_nextAttempt;
    std::atomic<bool> m_isWaitingForRoom = false;
    /// From the first call that met no room to the first that was stored again, across restarts of the source.
    bool m_isOutageReported = false;
    bool m_hasPassedOnUnsaved = false;
};

} // namespace velmora
