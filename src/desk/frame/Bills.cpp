#include "desk/frame/Bills.h"

#include "common/db/DbConnection.h"

namespace velmora::desk {

qint64 CloseLastMonthBills(DbConnection& db, DateTime now)
{
    const DateTime periodEnd = MonthStart(now);
    const DateTime periodBegin = MonthStart(periodEnd - days(1));
    return db.Run("p_generate_bills", {{"@PeriodBegin", periodBegin}, {"@PeriodEnd", periodEnd}});
}

} // namespace velmora::desk
