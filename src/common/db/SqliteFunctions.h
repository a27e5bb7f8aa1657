#pragma once

struct sqlite3;

namespace velmora {

/// Teaches the connection's `lower`, `upper` and NOCASE the letters beyond ASCII. They replace built-in ones, so a view
/// that uses them still works in the plain sqlite3 shell; an index must not use them.
void RegisterUnicodeFunctions(sqlite3* db);

} // namespace velmora
