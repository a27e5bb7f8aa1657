#include "setup/schema/CallKopecks.h"

#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlDialect.h"
#include "setup/schema/Schema.h"

namespace velmora::setup {

void KeepCallKopecks(DbConnection& db)
{
    if (db.OpenRecordset("SELECT * FROM [pbx_call] LIMIT 0").HasField("CostKopecks"))
        return;

    DbTransaction transaction(db);
    for (const char* column : {"CostKopecks", "VatKopecks"})
    {
        db.Run(QString("ALTER TABLE [pbx_call] ADD COLUMN [%1] %2 NOT NULL DEFAULT 0")
                   .arg(column, db.Dialect().ColumnType(u"BIGINT")));
    }
    CountCallKopecks(db);
    Schema::BuiltIn().StoreProcedures(db);
    transaction.Commit();
}

void CountCallKopecks(DbConnection& db)
{
    const SqlDialect& dialect = db.Dialect();
    db.Run(QString("UPDATE [pbx_call] SET [CostKopecks] = %1, [VatKopecks] = %2")
               .arg(dialect.Kopecks("[Cost]"), dialect.Kopecks("[VatAmount]")));
}

} // namespace velmora::setup
