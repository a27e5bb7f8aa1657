#pragma once

#include "common/Clock.h"
#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/writers/CallStore.h"

namespace velmora {

class IVLMLog;

/// Stores the calls that the device's options admit. It holds records back until they can share a transaction, within
/// `HeldLines`, and passes them on in their order after the commit, so that its children see `isSaved` only on what is
/// durable.
/// Each call that could not be stored is reported with its line.
class VLMDbWriter : public CVLMCallProcessor
{
public:
    /// The source of its reports.
    static constexpr const char* LogSource = "DBDataWriter";

    /// For the calls of this device. Throws before logon.
    VLMDbWriter(const VLMDevice& device, IVLMLog& log);

    void ProcessCall(VLMCall& call) override;
    void Flush(FlushReason reason) override;

private:
    void SaveHeldCalls();
    void ReportSaveError(const QString& failure, const VLMCall& call);

    IVLMLog& m_log;
    const VLMDevice& m_device;
    CallStore m_store;
    std::vector<VLMCall> m_held;
    Clock::Tick m_heldSince;
};

} // namespace velmora
