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
    const Clock::Tick start = Clock::Monotonic();
    if (start < pauseEnd)
        return;

    try
    {
        query(DbGetConnection());
    }
    catch (const DbException& error)
    {
        const Clock::Tick now = Clock::Monotonic();
        if (error.GetReason() == DbException::Reason::ConnectionLost && now - start >= LongWait)
            pauseEnd = now + Pause;
    }
}

} // namespace velmora
