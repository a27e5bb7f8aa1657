#pragma once

#include "common/db/DbAddress.h"

namespace velmora {
class DbConnection;
}

namespace velmora::demo {

/// Enters the office into the reference books of a new database: its details, departments, subscribers, extensions,
/// account codes, trunks, a second carrier, holidays and the phone book.
void AddOffice(DbConnection& db);

/// Adds "ivanova" and "petrova", the operators at 101 and 102; "kuznetsov", who sees only the calls of the sales
/// department; and "zaitseva", the accountant, who reads all reports. Call it after `AddOffice`. On the server the
/// address carries the login of the server's administrator.
void AddOfficeUsers(const DbAddress& address, const QString& password);

} // namespace velmora::demo
