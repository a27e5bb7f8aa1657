#include "cti/PrefixTable.h"

#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"

namespace velmora::cti {
namespace {

QString NameOf(PrefixTable table)
{
    return table == PrefixTable::Dial ? "dial_prefix_map" : "callerid_map";
}

} // namespace

std::vector<PrefixRule> LoadPrefixRules(DbConnection& db, PrefixTable table)
{
    std::vector<PrefixRule> rules;
    const QString sql =
        "SELECT [Prefix], [Replace] FROM [" + NameOf(table) + "] ORDER BY [SortOrder] NULLS FIRST, [Id]";
    for (const DbRecordset& row : db.OpenRecordset(sql))
        rules.push_back({row.GetString("Prefix"), row.GetString("Replace")});
    return rules;
}

void SavePrefixRules(DbConnection& db, PrefixTable table, const std::vector<PrefixRule>& rules)
{
    DbTransaction transaction(db);
    db.Run("DELETE FROM [" + NameOf(table) + "]");
    for (int position = 0; const PrefixRule& rule : rules)
        db.Run("p_save_" + NameOf(table),
               {{"@Prefix", rule.prefix}, {"@Replace", rule.replacement}, {"@SortOrder", position++}});
    transaction.Commit();
}

} // namespace velmora::cti
