#include "tools/pipeline/books/VLMPhonebooks.h"

#include "common/db/DbCommand.h"
#include "tools/pipeline/core/VLMCall.h"

namespace velmora {
namespace {

/// Each number's first contact, or 0.
std::vector<qint64> FirstContacts(DbConnection& db, const std::vector<QString>& numbers)
{
    // The rows of the contacts view, written so that no plan can do worse than the index of numbers, whatever the
    // statistics: a join would let PostgreSQL hash all contacts for each number, and a MIN of a bare column would let
    // it walk all numbers in the order of their contacts.
    DbCommand first(db, "SELECT MIN((SELECT p.[Id] FROM [phonebook] p WHERE p.[Id] = n.[PhonebookId])) "
                        "FROM [phonebook_phone] n WHERE n.[FullNumber] = @Number");
    return first.ExecuteMany(numbers.size(), [&](std::size_t i) { first.SetParams({{"@Number", numbers[i]}}); });
}

} // namespace

void FindContacts(DbConnection& db, std::span<VLMCall* const> calls)
{
    std::vector<VLMCall*> asked;
    std::vector<QString> numbers;
    for (VLMCall* call : calls)
    {
        call->phonebookId = 0;
        if (!call->contactNumber.isEmpty())
        {
            asked.push_back(call);
            numbers.push_back(call->contactNumber);
        }
    }
    if (asked.empty())
        return;

    const std::vector<qint64> contacts = FirstContacts(db, numbers);
    std::vector<VLMCall*> toneDialled;
    numbers.clear();
    for (std::size_t i = 0; i < asked.size(); ++i)
    {
        asked[i]->phonebookId = static_cast<int>(contacts[i]);
        if (const qsizetype tone = asked[i]->contactNumber.indexOf('#'); contacts[i] == 0 && tone > 0)
        {
            toneDialled.push_back(asked[i]);
            numbers.push_back(asked[i]->contactNumber.left(tone));
        }
    }
    if (toneDialled.empty())
        return;

    const std::vector<qint64> beforeTone = FirstContacts(db, numbers);
    for (std::size_t i = 0; i < toneDialled.size(); ++i)
        toneDialled[i]->phonebookId = static_cast<int>(beforeTone[i]);
}

} // namespace velmora
