#include "tools/pipeline/books/VLMPhonebooks.h"

#include "tools/pipeline/books/LiveLookup.h"

#include <algorithm>

namespace velmora {

int VLMPhonebooks::FindPhonebookId(const QString& number) const
{
    if (number.isEmpty())
        return 0;

    // Not ordered in SQL: a server without statistics would walk all contacts in that order.
    static const QString query = "SELECT [Id] FROM [tapi_phonebook_vw] WHERE [FullPhoneNumber] = @Number";
    const auto firstContact = [&number](DbConnection& db) {
        int first = 0;
        for (const DbRecordset& row : db.OpenRecordset(query, {{"@Number", number}}))
            first = first == 0 ? row.GetInt(0) : std::min(first, row.GetInt(0));
        return first;
    };
    return AskDatabase(firstContact).value_or(0);
}

} // namespace velmora
