#include "common/db/DbAddress.h"

namespace velmora {

DbKind DbKindOf(const QString& dbName)
{
    const bool isFile = dbName.endsWith(".sqlite", Qt::CaseInsensitive) || dbName.endsWith(".mdb", Qt::CaseInsensitive);
    return isFile ? DbKind::Sqlite : DbKind::Postgres;
}

} // namespace velmora
