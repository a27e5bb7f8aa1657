#include "desk/phonebook/Relinking.h"

#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"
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

std::optional<int> LinkedContactId(DbConnection& db, const QString& callTable, int callId)
{
    const DbRecordset call =
        db.OpenRecordset("SELECT [PhonebookId] FROM " + SqlName(callTable) + " WHERE [Id] = @Id", {{"@Id", callId}});
    if (call.IsEOF())
        return std::nullopt;
    return call.GetIntOrZero("PhonebookId");
}

} // namespace velmora::phonebook
