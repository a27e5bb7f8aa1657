#include "tools/pipeline/books/LiveLookup.h"

#include "common/db/DbException.h"
#include "common/db/DbHelper.h"

namespace velmora {
namespace {

/// A server that is down but whose machine runs refuses much sooner, and is asked again at once.
constexpr seconds LongWait = 2s;
constexpr seconds PauseLength = 30s;

struct Pause
{
    Clock::Tick end;
    /// What the look-up that waited in vain met.
    DbException cause{QString()};
};

thread_local Pause pause;

} // namespace

void TryDatabase(const std::function<void(DbConnection&)>& query)
{
    const Clock::Tick start = Clock::Monotonic();
    if (start < pause.end)
        throw pause.cause;

    try
    {
        query(DbGetConnection());
    }
    catch (const DbException& error)
    {
        using enum DbException::Reason;
        const DbException::Reason reason = error.GetReason();
        if (reason != ConnectionLost && reason != Busy && reason != NoRoom)
            return;
        if (const Clock::Tick now = Clock::Monotonic(); reason != NoRoom && now - start >= LongWait)
            pause = {.end = now + PauseLength, .cause = error};
        throw;
    }
}

void EndDatabasePause()
{
    pause.end = {};
}

} // namespace velmora
