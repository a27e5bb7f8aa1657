#include "tools/exchange/maintenance/ClearCalls.h"

#include "common/db/DbConnection.h"

namespace velmora {

void ClearCalls(DbConnection& db, const QString& callTable, std::optional<DateTime> from, std::optional<DateTime> to)
{
    db.Run("p_clear_" + callTable, {{"@DateFrom", from}, {"@DateTo", to}});
}

} // namespace velmora
