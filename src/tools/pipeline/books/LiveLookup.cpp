#include "tools/pipeline/books/LiveLookup.h"

#include "common/db/DbException.h"
#include "common/db/DbHelper.h"

namespace velmora {
namespace {

/// A server that is down but whose machine runs refuses much sooner, and is asked again at once.
constexpr seconds LongWait = 2s;
constexpr seconds Pause = 30s;

} // namespace

void TryDatabase(const std::function<void(DbConnection&)>& query)
{
    thread_local Clock::Tick pauseEnd;
    thread_local QString pauseCause;
    const Clock::Tick start = Clock::Monotonic();
    if (start < pauseEnd)
        throw DbException(pauseCause, DbException::Reason::ConnectionLost);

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
        if (const Clock::Tick now = Clock::Monotonic(); reason == ConnectionLost && now - start >= LongWait)
        {
            pauseEnd = now + Pause;
            pauseCause = error.GetMessage();
        }
        throw;
    }
}

} // namespace velmora
