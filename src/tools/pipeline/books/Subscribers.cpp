#include "tools/pipeline/books/Subscribers.h"

namespace velmora {

Assignments::Assignments(const QString& table, const QString& column)
    : m_query(QString("SELECT [AbonentId], [Process] FROM [%1] "
                      "WHERE [DeviceId] = @DeviceId AND [%2] = @Key AND [DateFrom] <= @Day "
                      "ORDER BY [DateFrom] DESC, [Id] LIMIT 1")
                  .arg(table, column))
{}

std::optional<Assignment> Assignments::Find(int deviceId, const QString& key, DateTime date)
{
    const DateTime day = TruncateToDay(date);
    return m_lookup.Find({deviceId, day, key}, [&](DbConnection& db) -> Assignment {
        const DbRecordset row = db.OpenRecordset(m_query, {{"@DeviceId", deviceId}, {"@Key", key}, {"@Day", day}});
        if (row.IsEOF())
            return {};
        return {row.GetIntOrZero("AbonentId"), row.IsNull("Process") || row.GetBool("Process")};
    });
}

VLMExts::VLMExts(DbConnection& db)
    : Assignments("ext", "Ext")
{
    for (const DbRecordset& row : db.OpenRecordset("SELECT [Ext] FROM [ext] WHERE [Ext] <> ''"))
        m_numbers.insert(row.GetString("Ext"));
}

VLMAcctCodes::VLMAcctCodes()
    : Assignments("acct_code", "AcctCode")
{}

VLMMobileNumbers::VLMMobileNumbers(DbConnection& db)
{
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT [Id], [AbonentId], [MobileNumber] FROM [mobile_no] ORDER BY [MobileNumber], [Id]"))
    {
        const QString number = row.GetString("MobileNumber").trimmed();
        if (!number.isEmpty() && number != "NULL" && !m_numbers.contains(number))
            m_numbers.insert(number, {row.GetInt("Id"), row.GetIntOrZero("AbonentId")});
    }
}

std::optional<VLMMobileNumber> VLMMobileNumbers::Find(const QString& number) const
{
    const auto found = m_numbers.constFind(number);
    return found == m_numbers.cend() ? std::nullopt : std::optional(*found);
}

} // namespace velmora
