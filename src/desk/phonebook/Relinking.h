#pragma once

#include <QString>

#include <optional>

namespace velmora {
class DbConnection;
struct DialSettings;
} // namespace velmora

namespace velmora::phonebook {

/// The procedures that link the calls of one table anew, in the order in which they run.
struct RelinkProcedures
{
    const char* fillNumbers;
    const char* linkByFullNumber;
    const char* linkByLocalNumber;
    const char* clearNumbers;
    const char* linkAbonents;
};

inline constexpr RelinkProcedures PbxRelinking{"p_fill_temp_number", "p_update_phonebookId_by_temp_number",
                                               "p_update_phonebookId_by_temp_number2", "p_cleart_temp_field",
                                               "p_update_pbx_call_AbonentId"};

/// Links the stored calls to today's phone book and subscribers: all of them, or on a failure none.
void RelinkAllCalls(DbConnection& db, const RelinkProcedures& procedures, const DialSettings& dialing);

/// The contact that a call of `callTable` is linked to, 0 for none; nothing when there is no such call.
std::optional<int> LinkedContactId(DbConnection& db, const QString& callTable, int callId);

} // namespace velmora::phonebook
