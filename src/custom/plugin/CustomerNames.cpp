#include "custom/plugin/CustomerNames.h"

#include "common/db/DbConnection.h"
#include "common/db/DbLookup.h"

#include <QComboBox>

namespace velmora::custom {

void AddNames(QComboBox& combo, DbConnection& db, const QString& table)
{
    for (const DbRecordset& row : db.OpenRecordset(NamesOf(table)))
        combo.addItem(row.GetString("Name"), row.GetInt("Id"));
}

} // namespace velmora::custom
