#include "demo/office/DemoInstallation.h"

#include "common/db/DbHelper.h"
#include "demo/office/OfficeBooks.h"
#include "demo/office/OfficeCalls.h"

#include <QScopeGuard>

namespace velmora::demo {

void InstallDemonstration(const DbAddress& address, const QString& password, DateTime now)
{
    constexpr int Months = 3;

    DbHelperInit(address);
    const auto logOff = qScopeGuard(DbHelperRelease);
    AddOffice(DbGetConnection());
    AddOfficeUsers(address, password);
    AddOfficeCalls(AddMonths(TruncateToDay(now), -Months), now);
    AddTelephonyCalls(DbGetConnection());
}

} // namespace velmora::demo
