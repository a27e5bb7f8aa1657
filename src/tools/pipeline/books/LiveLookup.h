#pragma once

#include "common/Clock.h"
#include "common/db/DbConnection.h"

#include <functional>
#include <map>
#include <optional>

// For the books that ask the database about each call, so that an edit takes effect while the chain runs.
namespace velmora {

/// Runs `query` on the calling thread's connection. A failure of the query itself is swallowed: it says nothing about
/// the call, which goes on without the answer.
///
/// Throws the `DbException` when the fault is the machine's: the database is away, held for longer than we wait, or
/// full. Then the call is to be asked about again once it can answer, and stored only after that; the database writer
/// is the one to report the outage.
///
/// A server that keeps the thread waiting in vain, away or busy, is left alone for half a minute, or until
/// `EndDatabasePause`, and meanwhile this throws at once. Waiting at each look-up would leave the exchange's lines
/// unread until its buffers overflow, and they would miss the day file too.
void TryDatabase(const std::function<void(DbConnection&)>& query);

/// The next look-up of the calling thread asks the database again, however recently one waited in vain: the database
/// has answered, or its answer is due.
void EndDatabasePause();

/// What `query` reads; nothing when the query failed. Throws as `TryDatabase` does.
template <typename Query>
auto AskDatabase(const Query& query)
{
    std::optional<std::invoke_result_t<Query, DbConnection&>> answer;
    TryDatabase([&](DbConnection& db) { answer.emplace(query(db)); });
    return answer;
}

/// Lets the lines of one burst share an answer of the database. An answer lasts until `Forget`, which is due whenever
/// the source has run dry, and a second at most.
template <typename Key, typename Answer>
class LiveLookup
{
public:
    /// Nothing when the query failed. Throws as `TryDatabase` does, and keeps no answer then.
    template <typename Query>
    std::optional<Answer> Find(const Key& key, const Query& query)
    {
        if (const auto now = Clock::Monotonic(); now >= m_expiry)
        {
            Forget();
            m_expiry = now + 1s;
        }
        if (const auto known = m_answers.find(key); known != m_answers.end())
            return known->second;

        std::optional<Answer> answer = AskDatabase(query);
        if (answer)
            m_answers.emplace(key, *answer);
        return answer;
    }

    void Forget() { m_answers.clear(); }

private:
    std::map<Key, Answer> m_answers;
    Clock::Tick m_expiry;
};

} // namespace velmora
