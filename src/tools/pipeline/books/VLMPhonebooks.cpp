#include "tools/pipeline/books/VLMPhonebooks.h"

#include "tools/pipeline/books/LiveLookup.h"

namespace velmora {

int VLMPhonebooks::FindPhonebookId(const QString& number) const
{
    if (number.isEmpty())
        return 0;

    static const QString query =
        "SELECT [Id] FROM [tapi_phonebook_vw] WHERE [FullPhoneNumber] = @Number ORDER BY [Id] LIMIT 1";
    const auto id = AskDatabase([&](DbConnection& db) { return db.ScalarInt(query, {{"@Number", number}}); });
    return static_cast<int>(id.value_or(0));
}

} // namespace velmora
