#pragma once

#include "TeskTapiHub/ServCall.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velmora::hub {

/// Writes to `cti_call`, in order, on a thread of its own. What the database can't take just now waits in memory until
/// it can. What is never stored is written to the log.
class CallStore
{
public:
    CallStore();

    /// Of a call that has ended.
    void Save(CServCall call);
    /// For a call that was handed to `Save`, now or long ago.
    void SaveComment(const QString& guid, const QString& comment);

private:
    struct Write
    {
        std::function<void(DbConnection&)> run;
        /// For the log.
        QString description;
    };

    void Enqueue(Write write);
    void Work(const std::stop_token& stop);
    /// False when it is worth trying again.
    bool Try(const Write& write);

    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::deque<Write> m_queue;
    bool m_inOutage = false;
    /// Its end waits for the queue to empty, unless the database is away.
    std::jthread m_thread;
};

/// Deletes old calls once a day.
class OldCallCleaner
{
public:
    explicit OldCallCleaner(days shelfLife)
        : m_shelfLife(shelfLife)
    {}

    /// Does today's clean-up unless that has succeeded already. Throws DbException.
    void CleanUp(DbConnection& db);

private:
    days m_shelfLife;
    std::optional<DateTime> m_doneOn;
};

} // namespace velmora::hub
