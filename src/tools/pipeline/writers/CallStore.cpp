#include "tools/pipeline/writers/CallStore.h"

#include "common/Clock.h"
#include "common/db/DbCommand.h"
#include "common/db/DbException.h"
#include "common/db/DbTransaction.h"
#include "tools/pipeline/books/VLMPhonebooks.h"
#include "tools/pipeline/core/VLMCall.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/writers/CallRows.h"

#include <algorithm>
#include <set>

namespace velmora {
namespace {

using Entry = CallStore::Entry;
using Reason = DbException::Reason;

/// Longer than an import or a clean-up holds the database.
constexpr minutes BusyPatience = 10min;

/// True for a failure that says nothing against the call which met it.
bool IsTransient(const DbException& error)
{
    const Reason reason = error.GetReason();
    return reason == Reason::Busy || reason == Reason::ConnectionLost || reason == Reason::NoRoom;
}

template <typename Predicate>
std::vector<Entry*> Select(std::vector<Entry*> entries, Predicate isWanted)
{
    std::erase_if(entries, [&](const Entry* entry) { return !isWanted(*entry); });
    return entries;
}

void InsertRows(DbCommand& insert, const std::vector<Entry*>& entries, void (*setParams)(DbCommand&, const VLMCall&))
{
    const std::vector<qint64> ids =
        insert.ExecuteMany(entries.size(), [&](std::size_t i) { setParams(insert, *entries[i]->call); });
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->id = ids[i];
}

} // namespace

CallStore::CallStore(DbAddress address, const VLMDevice& device)
    : m_db(std::move(address), DbCache::Large)
    , m_device(device)
{}

void CallStore::Store(std::span<Entry> batch)
{
    Entries entries;
    for (Entry& entry : batch)
        entries.push_back(&entry);

    const Clock::Tick deadline = Clock::Monotonic() + BusyPatience;
    Mode mode = Mode::Together;
    bool mayReconnect = true;
    while (!entries.empty())
    {
        try
        {
            return Attempt(entries, mode);
        }
        catch (const DbException& error)
        {
            const Reason reason = error.GetReason();
            if (reason == Reason::Busy && Clock::Monotonic() < deadline)
                continue;
            if (reason == Reason::ConnectionLost && std::exchange(mayReconnect, false))
                continue;
            // The entries stay as they are: by them the next offer tells what came of a commit in doubt.
            if (reason == Reason::NoRoom || reason == Reason::ConnectionLost || reason == Reason::Busy)
            {
                if (reason == Reason::ConnectionLost)
                    m_db.Close();
                throw;
            }
            if (!IsTransient(error) && std::exchange(mode, Mode::OneByOne) == Mode::Together)
                continue;

            for (Entry& entry : batch)
                entry = {.call = entry.call, .failure = error.GetMessage()};
            m_inDoubt = false;
            // The next batch starts on a new connection, with the procedures read anew.
            return m_db.Close();
        }
    }
}

void CallStore::Attempt(const Entries& entries, Mode mode)
{
    FindContacts(entries);
    DbTransaction transaction(m_db);
    // The writers of one device take turns from here to the commit. So none misses a duplicate that another is about
    // to commit, and a commit in doubt has ended, one way or the other.
    m_db.Run("UPDATE [device] SET [Name] = [Name] WHERE [Id] = @Id", {{"@Id", m_device.id}});
    if (m_inDoubt && IsCommitted(entries))
    {
        m_inDoubt = false;
        return;
    }

    m_inDoubt = false;
    for (Entry* entry : entries)
        *entry = {.call = entry->call};
    if (mode == Mode::Together)
    {
        InsertCalls(entries);
        InsertDetails(entries);
    }
    else
    {
        InsertOneByOne(entries);
    }

    try
    {
        transaction.Commit();
    }
    catch (const DbException& error)
    {
        m_inDoubt = error.GetReason() == Reason::ConnectionLost;
        throw;
    }
}

/// A transaction is stored whole or not at all, so one of its rows tells.
bool CallStore::IsCommitted(const Entries& entries)
{
    const auto inserted = std::ranges::find_if(entries, &Entry::id);
    if (inserted == entries.end())
        return false;

    // By more than its id, which a server that crashed may give out again.
    const VLMCall& call = *(*inserted)->call;
    return m_db.ScalarInt(
               QString(
                   "SELECT COUNT(*) FROM [%1] WHERE [Id] = @Id AND [CallDateTime] = @Start AND [Duration] = @Duration")
                   .arg(call.isMobile ? "mobile_call" : "pbx_call"),
               {{"@Id", (*inserted)->id}, {"@Start", call.start}, {"@Duration", call.duration}}) > 0;
}

/// Outside the transaction: a failed statement would leave PostgreSQL nothing to store the calls in.
void CallStore::FindContacts(const Entries& entries)
{
    std::vector<VLMCall*> calls;
    for (const Entry* entry : entries)
        calls.push_back(entry->call);
    try
    {
        velmora::FindContacts(m_db, calls);
    }
    catch (const DbException& error)
    {
        // A call is not kept out for its contact, which the phone book can link later.
        if (IsTransient(error))
            throw;
    }
}

void CallStore::InsertOneByOne(const Entries& entries)
{
    for (Entry* entry : entries)
    {
        // In two steps: a call that is billed without its details is better than one that is not billed.
        for (const auto step : {&CallStore::InsertCalls, &CallStore::InsertDetails})
        {
            try
            {
                DbTransaction savepoint(m_db);
                (this->*step)({entry});
                savepoint.Commit();
            }
            catch (const DbException& error)
            {
                if (IsTransient(error))
                    throw;
                entry->failure = error.GetMessage();
                break;
            }
        }
    }
}

void CallStore::InsertCalls(const Entries& entries)
{
    InsertMobileCalls(Select(entries, [](const Entry& entry) { return entry.call->isMobile; }));

    const Entries calls = Select(entries, [](const Entry& entry) { return !entry.call->isMobile; });
    if (calls.empty())
        return;
    DbCommand insert(m_db, "p_save_call");
    InsertRows(insert, m_device.isCheckUniqueCdr ? WithoutDuplicates(calls) : calls, SetCallParams);
}

void CallStore::InsertMobileCalls(const Entries& entries)
{
    if (entries.empty())
        return;
    DbCommand insert(m_db, "p_save_mobile_call");
    InsertRows(insert, entries, SetMobileCallParams);
}

void CallStore::InsertDetails(const Entries& entries)
{
    const Entries stored = Select(entries, [](const Entry& entry) { return entry.id != 0 && !entry.call->isMobile; });
    if (stored.empty())
        return;

    DbCommand insertInfo(m_db, "p_save_call_info");
    insertInfo.ExecuteMany(stored.size(),
                           [&](std::size_t i) { SetInfoParams(insertInfo, stored[i]->id, stored[i]->call->rating); });

    std::vector<std::pair<qint64, const VLMError*>> errors;
    for (const Entry* entry : stored)
    {
        for (const VLMError& error : entry->call->errors)
            errors.emplace_back(entry->id, &error);
    }
    if (errors.empty())
        return;

    DbCommand insertError(m_db, "p_save_call_error");
    insertError.ExecuteMany(errors.size(),
                            [&](std::size_t i) { SetErrorParams(insertError, errors[i].first, *errors[i].second); });
}

/// Leaves out the calls that are stored already, and those that repeat an earlier one of the batch.
CallStore::Entries CallStore::WithoutDuplicates(const Entries& entries)
{
    // A plan kept from the first calls would be a scan of them all, which PostgreSQL would then repeat for each call of
    // a table that has grown, until the statistics are next gathered.
    DbCommand findTwin(m_db,
                       "SELECT [Id] FROM [pbx_call] WHERE [CallDateTime] = @Start AND [DeviceId] = @DeviceId "
                       "AND [Ext] = @Ext AND [DialNumber] = @DialNumber AND [Duration] = @Duration",
                       DbPlan::EachRun);
    const std::vector<qint64> twins = findTwin.ExecuteMany(entries.size(), [&](std::size_t i) {
        const VLMCall& call = *entries[i]->call;
        findTwin.SetParams({{"@Start", call.start},
                            {"@DeviceId", call.DeviceId()},
                            {"@Ext", call.ext},
                            {"@DialNumber", call.dialNumber},
                            {"@Duration", call.duration}});
    });

    Entries unique;
    std::set<std::tuple<DateTime, seconds, QStringView, QStringView>> seen;
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const VLMCall& call = *entries[i]->call;
        if (twins[i] == 0 && seen.emplace(call.start, call.duration, call.ext, call.dialNumber).second)
            unique.push_back(entries[i]);
    }
    return unique;
}

} // namespace velmora
