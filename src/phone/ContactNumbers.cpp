#include "phone/ContactNumbers.h"

#include "common/db/DbConnection.h"
#include "common/db/SqlText.h"
#include "phone/ClientSettings.h"

namespace velmora::phone {
namespace {

constexpr qsizetype ShortestSearchText = 3;

QString DialString(const DbRecordset& row, const ClientSettings& settings)
{
    return settings.BuildDialString(row.GetString("Country_code"), row.GetString("City_code"),
                                    row.GetString("Region_code"), row.GetString("Phone"));
}

} // namespace

std::vector<ContactNumber> LoadContactNumbers(DbConnection& db, const ClientSettings& settings, int contactId)
{
    std::vector<ContactNumber> numbers;
    for (const DbRecordset& row : db.OpenRecordset(
             "SELECT * FROM [phonebook_phone_vw] WHERE [PhonebookId] = @Id ORDER BY [Id]", {{"@Id", contactId}}))
    {
        numbers.push_back(
            {row.GetInt("Id"), DialString(row, settings), row.GetString("PhoneTypeName"), row.GetString("Note")});
    }
    return numbers;
}

std::vector<FoundNumber> SearchContactNumbers(DbConnection& db, const ClientSettings& settings, const QString& text)
{
    if (text.size() < ShortestSearchText)
        return {};

    std::vector<FoundNumber> numbers;
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT * FROM [phonebook_search_vw] WHERE " + SqlContains("[Name]", text) + " OR " +
                          SqlContains("[CompanyName]", text) + " ORDER BY [Name] COLLATE NOCASE, [Phone]"))
    {
        numbers.push_back({row.GetString("Name"), row.GetString("CompanyName"), DialString(row, settings),
                           row.GetString("PhoneTypeName")});
    }
    return numbers;
}

} // namespace velmora::phone
