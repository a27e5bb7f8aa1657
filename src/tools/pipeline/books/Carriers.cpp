#include "tools/pipeline/books/Carriers.h"

#include "common/db/DbConnection.h"

namespace velmora {

VLMOperators::VLMOperators(DbConnection& db)
    : m_defaultId(static_cast<int>(
          db.ScalarInt("SELECT COALESCE((SELECT MIN([Id]) FROM [default_operator_vw]), MIN([Id])) FROM [operator]")))
{
    for (const DbRecordset& row : db.OpenRecordset("SELECT * FROM [collection_operator_vw]"))
        m_operators[row.GetInt("Id")] = {row.GetInt("Id"), row.GetString("Name")};
}

const VLMOperator* VLMOperators::Find(int id) const
{
    const auto found = m_operators.find(id);
    return found == m_operators.end() ? nullptr : &found->second;
}

VLMTrunks::VLMTrunks(DbConnection& db)
{
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT t.*, g.[DeviceId] FROM [trunk] t JOIN [trunk_group] g ON g.[Id] = t.[TrunkGroupId] "
                          "WHERE t.[Name] <> '' ORDER BY t.[Id]"))
    {
        m_trunks.try_emplace({row.GetInt("DeviceId"), row.GetString("Name")},
                             VLMTrunk{.operatorId = row.GetIntOrZero("OperatorId"),
                                      .linePhoneNumber = row.GetString("LinePhoneNumber").remove('-').trimmed()});
    }
}

const VLMTrunk* VLMTrunks::FindTrunk(const QString& name, int deviceId) const
{
    const auto found = m_trunks.find({deviceId, name});
    return found == m_trunks.end() ? nullptr : &found->second;
}

} // namespace velmora
