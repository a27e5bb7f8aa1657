#include "tools/base/OperationLog.h"

#include "common/Clock.h"
#include "common/Text.h"
#include "common/db/DbConnection.h"

namespace velmora {

int StartOperation(DbConnection& db, const QString& name, int userId)
{
    return static_cast<int>(
        db.Run("p_start_operation",
               {{"@Name", name}, {"@TimeStarted", Clock::Now()}, {"@GUID", NewGuid()}, {"@UserId", IdOrNull(userId)}}));
}

void FinishOperation(DbConnection& db, int operationId)
{
    db.Run("p_finish_operation", {{"@Id", operationId}, {"@TimeFinished", Clock::Now()}});
}

} // namespace velmora
