#include "TeskTapiHub/CallStore.h"

#include "common/FileLogger.h"
#include "common/db/DbException.h"
#include "common/db/DbHelper.h"

namespace velmora::hub {
namespace {

constexpr QStringView LogSource = u"ServCall";
constexpr std::size_t MaxWaitingWrites = 100'000;
constexpr auto RetryPause = 1s;

void LogLoss(const QString& description)
{
    LogMessage(LogSource, "Не записано в базу данных: " + description);
}

} // namespace

CallStore::CallStore()
    : m_thread([this](const std::stop_token& stop) { Work(stop); })
{}

void CallStore::Save(CServCall call)
{
    QString description = QString("звонок %1, %2, внутренний номер %3, номер %4, %5 с")
                              .arg(call.guid, FormatDateTime(call.offered.wallClock), call.ext, call.number.dialNumber,
                                   QString::number(call.TalkSeconds().count()));
    Enqueue({[call = std::move(call)](DbConnection& db) mutable {
                 call.LookUp(db);
                 call.SaveToDb(db);
             },
             std::move(description)});
}

void CallStore::SaveComment(const QString& guid, const QString& comment)
{
    Enqueue({[guid, comment](DbConnection& db) {
                 db.Run("p_save_cti_call_note", {{"@GUID", guid}, {"@Note", comment}});
             },
             QString("комментарий к звонку %1: %2").arg(guid, comment.simplified())});
}

void CallStore::Enqueue(Write write)
{
    const std::scoped_lock lock(m_mutex);
    if (m_queue.size() >= MaxWaitingWrites)
        return LogLoss(write.description);
    m_queue.push_back(std::move(write));
    m_changed.notify_one();
}

void CallStore::Work(const std::stop_token& stop)
{
    std::unique_lock lock(m_mutex);
    while (m_changed.wait(lock, stop, [this] { return !m_queue.empty(); }))
    {
        const bool isLastChance = stop.stop_requested();
        const Write& write = m_queue.front();
        lock.unlock();
        const bool settled = Try(write);
        lock.lock();
        if (settled)
            m_queue.pop_front();
        else if (isLastChance)
            break;
        else
            m_changed.wait_for(lock, stop, RetryPause, [] { return false; });
    }
    for (const Write& write : m_queue)
        LogLoss(write.description);
}

bool CallStore::Try(const Write& write)
{
    try
    {
        write.run(DbGetConnection());
    }
    catch (const std::exception& error)
    {
        using enum DbException::Reason;
        const auto* dbError = dynamic_cast<const DbException*>(&error);
        const auto reason = dbError ? dbError->GetReason() : Other;
        if (reason == ConnectionLost || reason == LogonRefused || reason == Busy)
        {
            if (!std::exchange(m_inOutage, true))
                LogError(LogSource, error);
            return false;
        }
        LogError(LogSource, error);
        LogLoss(write.description);
    }
    m_inOutage = false;
    return true;
}

void OldCallCleaner::CleanUp(DbConnection& db)
{
    const DateTime today = Clock::Today();
    if (m_shelfLife < days(1) || m_doneOn == today)
        return;
    LogMessage(u"WatchDog", QString("Удаление старых записей из БД (старше %1 дней)...").arg(m_shelfLife.count()));
    db.Run("p_clear_old_cti_calls", {{"@DateFrom", std::max(Clock::Now() - m_shelfLife, DayZero)}});
    LogMessage(u"WatchDog", u"Записи удалены.");
    m_doneOn = today;
}

} // namespace velmora::hub
