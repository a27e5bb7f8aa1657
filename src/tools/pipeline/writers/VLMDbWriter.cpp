#include "tools/pipeline/writers/VLMDbWriter.h"

#include "common/Exception.h"
#include "common/db/DbHelper.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/core/VLMLog.h"

#include <QScopeGuard>

namespace velmora {
namespace {

bool AdmitsMobileCall(const VLMDevice& device, const VLMCall& call)
{
    return (call.callType != CallType::Sms || device.isSaveSms) &&
           (call.callType != CallType::Mms || device.isSaveMms) &&
           (call.callType != CallType::Gprs || device.isSaveGprs) &&
           (call.direction != CallDirection::Incoming || device.isSaveIncoming);
}

bool AdmitsDirection(const VLMDevice& device, const VLMCall& call)
{
    switch (call.direction)
    {
    case CallDirection::Incoming:
        return device.isSaveIncoming;
    case CallDirection::Internal:
        return device.isSaveInternal;
    case CallDirection::Outgoing:
    {
        // A call without a price is not known to be cheap.
        const bool isTooCheap = device.minCost > 0 && call.errors.empty() && call.cost < device.minCost;
        return device.isSaveOutgoing && call.dialNumber.size() >= device.minDialLength && !isTooCheap;
    }
    default:
        return true;
    }
}

bool Admits(const VLMDevice& device, const VLMCall& call)
{
    if (!call.IsData())
        return false;
    if (call.isMobile)
        return AdmitsMobileCall(device, call);

    const bool isTooShort = device.minDuration > 0s && call.duration < device.minDuration;
    return device.isSaveToDb && call.isProcess && !isTooShort && AdmitsDirection(device, call);
}

} // namespace

VLMDbWriter::VLMDbWriter(const VLMDevice& device, IVLMLog& log)
    : m_log(log)
    , m_device(device)
    , m_store(DbGetAddress(), device)
{}

void VLMDbWriter::ProcessCall(VLMCall& call)
{
    const Clock::Tick now = Clock::Monotonic();
    if (m_held.empty())
        m_heldSince = now;
    m_held.push_back(call);
    if (m_held.size() >= HeldLines::MaxCount || now - m_heldSince >= HeldLines::MaxAge)
        SaveHeldCalls();
}

void VLMDbWriter::Flush(FlushReason reason)
{
    SaveHeldCalls();
    CVLMCallProcessor::Flush(reason);
}

void VLMDbWriter::SaveHeldCalls()
{
    const auto release = qScopeGuard([this] { m_held.clear(); });
    std::vector<CallStore::Entry> batch;
    for (VLMCall& call : m_held)
    {
        if (Admits(m_device, call))
            batch.push_back({.call = &call});
    }

    m_store.Store(batch);
    for (const auto& [call, id, failure] : batch)
    {
        call->isSaved = id != 0 && !call->isMobile;
        if (!failure.isEmpty())
            ReportSaveError("Ошибка при сохранении в БД. " + failure, *call);
    }

    for (VLMCall& call : m_held)
    {
        // Not thrown on to the source, which would blame its latest line, while the rest of the batch went missing.
        try
        {
            ProcessChildren(call);
        }
        catch (const std::exception& error)
        {
            ReportSaveError(ErrorText(error), call);
        }
    }
}

void VLMDbWriter::ReportSaveError(const QString& failure, const VLMCall& call)
{
    m_log.ReportMessage(LogMessageType::CriticalError, LogSource, failure, call.rawString);
}

} // namespace velmora
