#include "demo/office/DemoInstallation.h"

#include "common/db/DbHelper.h"
#include "demo/office/OfficeBooks.h"
#include "demo/office/OfficeCalls.h"
#include "setup/schema/Schema.h"

#include <QScopeGuard>

namespace velmora::demo {

void InstallDemonstration(const DbAddress& address, const QString& password, DateTime now)
{
    constexpr int Months = 3;

    DbHelperInit(address);
    const auto logOff = qScopeGuard(DbHelperRelease);
    setup::Schema::CustomerPlugin().Apply(DbGetConnection());
    AddOffice(DbGetConnection());
    AddOfficeUsers(address, password);
    AddOfficeCalls(AddMonths(TruncateToDay(now), -Months), now);
    AddTelephonyCalls(DbGetConnection());
}

} // namespace velmora::demo
