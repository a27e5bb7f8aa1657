#include "desk/phonebook/Relinking.h"

#include "common/db/DbTransaction.h"
#include "tools/base/DialSettings.h"

namespace velmora::phonebook {

void RelinkAllCalls(DbConnection& db, const RelinkProcedures& procedures, const DialSettings& dialing)
{
    DbTransaction transaction(db);
    db.Run(procedures.fillNumbers);
    db.Run(procedures.linkByFullNumber);
    db.Run(procedures.linkByLocalNumber,
           {{"@DefCountryCode", dialing.GetDefaultCountryCode()}, {"@DefCityCode", dialing.GetDefaultCityCode()}});
    db.Run(procedures.clearNumbers);
    db.Run(procedures.linkAbonents);
    transaction.Commit();
}

} // namespace velmora::phonebook
