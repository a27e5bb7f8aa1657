#pragma once

struct sqlite3;

namespace velmora {

/// Teaches the connection's `lower`, `upper` and NOCASE the letters beyond ASCII. They replace built-in ones, so a view
/// that uses them still works in the plain sqlite3 shell; an index must not use them.
void RegisterUnicodeFunctions(sqlite3* db);
/// Makes the connection's `sum` add up fractions without the error that a plain sum of millions of them gathers; a
/// total of money then rounds as the exact sum of its figures. Like the built-in one, which it replaces, it keeps whole
/// numbers whole and refuses one that overflows.
void RegisterExactSum(sqlite3* db);

} // namespace velmora
