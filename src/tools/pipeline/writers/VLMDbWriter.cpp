#include "tools/pipeline/writers/VLMDbWriter.h"

#include "common/Exception.h"
#include "common/db/DbException.h"
#include "common/db/DbHelper.h"
#include "tools/pipeline/books/LiveLookup.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/core/VLMLog.h"

#include <algorithm>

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

/// Of a live link, whose day file comes before this writer.
QString OverflowText(bool isInDayFile)
{
    return QString("Звонков, которые ждут базу данных, больше, чем отведено им в памяти: следующие не сохраняются в "
                   "базе данных, %1.")
        .arg(isInDayFile ? "их строки записаны только в файл дня" : "и в файл дня их строки не записаны");
}

QString GiveUpText(std::size_t count, std::size_t notInDayFile)
{
    const QString given = QString("Звонки, которые ждали базу данных, не сохранены: %1. ").arg(count);
    return given + (notInDayFile == 0 ? QString("Их строки записаны только в файл дня.")
                                      : QString("Строки %1 из них не записаны и в файл дня.").arg(notInDayFile));
}

} // namespace

VLMDbWriter::VLMDbWriter(const VLMDevice& device, IVLMLog& log, WhileAway whileAway, HeldLinesBudget& budget,
                         std::unique_ptr<CallStore> store)
    : m_log(log)
    , m_device(device)
    , m_whileAway(whileAway)
    , m_store(store ? std::move(store) : std::make_unique<CallStore>(DbGetAddress(), device))
    , m_share(budget)
    , m_outageMark(log.MarkPrefix())
    , m_outage(m_outageMark.Read())
{}

/// Only holds the call. A commit here would keep the lines that the source read along with this one from the day file
/// meanwhile, and would store a part of a file's block that its bookmark does not follow.
void VLMDbWriter::ProcessCall(VLMCall& call)
{
    if (m_held.empty())
        m_heldSince = Clock::Monotonic();
    m_held.push_back(call);
    m_share.Hold(m_held.back().MemoryBytes());
    if (IsWaitingForDatabase())
        KeepWithinLimits();
}

void VLMDbWriter::Flush(FlushReason reason)
{
    if (!IsWaitingForDatabase() || IsAttemptDue())
        SaveHeldCalls();
    CVLMCallProcessor::Flush(reason);
}

void VLMDbWriter::StopWaitingForDatabase(HeldCalls fate)
{
    if (IsWaitingForDatabase())
    {
        if (fate == HeldCalls::PassOnUnsaved && !m_held.empty())
        {
            const auto notInDayFile = std::ranges::count(m_held, false, &VLMCall::isInDayFile);
            m_log.ReportMessage(LogMessageType::Error, LogSource,
                                GiveUpText(m_held.size(), static_cast<std::size_t>(notInDayFile)));
        }
        m_waiting.reset();
        if (fate == HeldCalls::Forget)
        {
            m_held.clear();
            m_share.Release(m_share.Held());
        }
        PassOn(m_held.size());
        m_nextAttempt.reset();
        m_wait = Wait::Nothing;
    }
    CVLMCallProcessor::StopWaitingForDatabase(fate);
}

bool VLMDbWriter::HasRoomForMore() const
{
    return !IsCommitDue() && CVLMCallProcessor::HasRoomForMore();
}

/// Whether what it holds is to be offered to the database before it takes more.
bool VLMDbWriter::IsCommitDue() const
{
    if (IsWaitingForDatabase())
        return IsAttemptDue();
    return !m_held.empty() && (m_held.size() >= HeldLines::MaxCount ||
                               Clock::Monotonic() - m_heldSince >= HeldLines::MaxAge || !m_share.HasRoom());
}

void VLMDbWriter::SaveHeldCalls()
{
    do
    {
        if (!m_waiting)
        {
            const std::optional<DbException> away = MakePendingLookups();
            if (away && (m_whileAway == WhileAway::Wait || away->GetReason() != DbException::Reason::ConnectionLost))
            {
                WaitForDatabase(*away);
                return KeepWithinLimits();
            }
            m_waiting = TakeBatch(away);
        }
        const std::span<CallStore::Entry> batch = m_waiting->Offered();
        bool isStored = true;
        // A batch that fails is given up whole: no call of it is stored, and it is not offered again.
        const auto giveUp = [&](const QString& failure) {
            isStored = false;
            for (CallStore::Entry& entry : batch)
                entry = {.call = entry.call, .failure = failure};
        };
        try
        {
            m_store->Store(batch);
        }
        catch (const DbException& error)
        {
            if (error.GetReason() != DbException::Reason::ConnectionLost || m_whileAway == WhileAway::Wait)
            {
                WaitForDatabase(error);
                return KeepWithinLimits();
            }
            giveUp("Нет соединения с базой данных. " + error.GetMessage());
        }
        catch (const std::exception& error)
        {
            // No wait would mend it, and offered again with every later line, the batch would fail again and again.
            giveUp(ErrorText(error));
        }

        m_nextAttempt.reset();
        m_wait = Wait::Nothing;
        // An empty batch proves nothing about the database.
        if (isStored && !batch.empty())
        {
            ReportStoring();
            // It answers, so the look-ups of the next lines ask it too.
            EndDatabasePause();
        }
        for (const auto& [call, id, failure] : batch)
        {
            call->isSaved = id != 0 && !call->isMobile;
            if (!failure.isEmpty())
                ReportSaveError("Ошибка при сохранении в БД. " + failure, *call);
        }
        const std::size_t count = m_waiting->heldCount;
        m_waiting.reset();
        PassOn(count);
    } while (!m_held.empty());
}

/// Of the held calls, in their order, until the database turns out to be still away; then its error.
std::optional<DbException> VLMDbWriter::MakePendingLookups()
{
    if (std::ranges::any_of(m_held, [](const VLMCall& call) { return !call.pendingLookups.empty(); }))
        EndDatabasePause();
    for (VLMCall& call : m_held)
    {
        try
        {
            call.MakePendingLookups();
        }
        catch (const DbException& error)
        {
            return error;
        }
    }
    return std::nullopt;
}

/// All that is held. A call that still waits for a look-up because the database is `away` is not stored: it is
/// reported and goes on unsaved, rather than stored without its subscriber or price.
VLMDbWriter::Batch VLMDbWriter::TakeBatch(const std::optional<DbException>& away)
{
    Batch batch{.heldCount = m_held.size()};
    for (VLMCall& call : m_held)
    {
        if (!Admits(m_device, call))
            continue;
        if (call.pendingLookups.empty())
            batch.entries.push_back({.call = &call});
        else
            ReportSaveError("Ошибка при сохранении в БД. Нет соединения с базой данных. " + away->GetMessage(), call);
    }
    return batch;
}

void VLMDbWriter::Batch::GiveUp(const VLMCall& firstHeld)
{
    if (first < entries.size() && entries[first].call == &firstHeld)
        ++first;
    if (heldCount > 0)
        --heldCount;
}

bool VLMDbWriter::IsAttemptDue() const
{
    return m_nextAttempt && Clock::Monotonic() >= *m_nextAttempt;
}

/// While a live link's calls wait, the oldest go on unsaved beyond what it may hold. A source that can read its lines
/// again keeps all of them: its lines are not lost, and the bookmark must not pass a call that is not stored.
void VLMDbWriter::KeepWithinLimits()
{
    if (m_whileAway == WhileAway::Wait)
        return;
    while (m_held.size() > HeldLines::MaxCount || (m_held.size() > 1 && !m_share.HasRoom()))
        PassOnUnsaved(1);
}

void VLMDbWriter::WaitForDatabase(const DbException& error)
{
    using enum DbException::Reason;
    m_nextAttempt = Clock::Monotonic() + DatabaseRetryInterval;
    m_wait = error.GetReason() == NoRoom ? Wait::Room : error.GetReason() == Busy ? Wait::Busy : Wait::Database;
    if (m_outage)
    {
        if (m_isMarkDue && m_log.WriteWaiting())
        {
            m_outageMark.Set(*m_outage);
            m_isMarkDue = false;
        }
        return;
    }
    m_outage = error.GetReason();
    m_overflowInDayFile.reset();
    // Before the report, which a later process must not repeat.
    m_outageMark.Set(*m_outage);
    const QString outage =
        m_outage == NoRoom ? "В базе данных нет места. Звонки ждут и будут сохранены, как только оно появится. "
        : m_outage == Busy ? "База данных занята. Звонки ждут и будут сохранены, как только она освободится. "
                           : "Нет соединения с базой данных. Звонки ждут и будут сохранены, как только оно "
                             "восстановится. ";
    m_log.ReportMessage(LogMessageType::CriticalError, LogSource, outage + error.GetMessage());
    // A report that only memory holds is lost with the process, and a later one must make it again.
    m_isMarkDue = !m_log.WriteWaiting();
    if (m_isMarkDue)
        m_outageMark.Clear();
}

/// That storing resumes, once an outage was reported.
void VLMDbWriter::ReportStoring()
{
    if (!m_outage)
        return;
    using enum DbException::Reason;
    const DbException::Reason outage = *std::exchange(m_outage, std::nullopt);
    const QString again = outage == NoRoom ? "Место в базе данных появилось: звонки снова сохраняются."
                          : outage == Busy ? "База данных освободилась: звонки снова сохраняются."
                                           : "Соединение с базой данных восстановлено: звонки снова сохраняются.";
    m_log.ReportMessage(LogMessageType::Success, LogSource, again);
    m_outageMark.Clear();
    m_isMarkDue = false;
}

/// The statistic counts them as not saved. Where their lines are is said once, and again when that changes.
void VLMDbWriter::PassOnUnsaved(std::size_t count)
{
    const bool isInDayFile = m_held.front().isInDayFile;
    if (m_overflowInDayFile != isInDayFile)
        m_log.ReportMessage(LogMessageType::Error, LogSource, OverflowText(isInDayFile));
    m_overflowInDayFile = isInDayFile;
    PassOn(count);
}

/// The first `count` held calls, in their order.
void VLMDbWriter::PassOn(std::size_t count)
{
    for (; count > 0 && !m_held.empty(); --count)
    {
        if (m_waiting)
            m_waiting->GiveUp(m_held.front());
        VLMCall call = std::move(m_held.front());
        m_held.pop_front();
        m_share.Release(m_held.empty() ? m_share.Held() : call.MemoryBytes());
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
