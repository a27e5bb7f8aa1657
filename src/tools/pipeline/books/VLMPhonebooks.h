#pragma once

#include "common/db/DbConnection.h"

#include <span>

namespace velmora {

struct VLMCall;

/// Gives each call the first contact with its `contactNumber`, or else the first with the digits before its '#', or
/// none. It asks the database as the calls are stored, so a contact entered is found from the next call on, and asks
/// for all the calls in one round trip. Throws DbException.
void FindContacts(DbConnection& db, std::span<VLMCall* const> calls);

} // namespace velmora
