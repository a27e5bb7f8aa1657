#pragma once

namespace velmora {
class DbConnection;
}

// Each call keeps its cost and its VAT in whole kopecks beside the amounts themselves, as it shows them, so that every
// sum of money over calls adds up whole numbers: exact, the same on both engines, and as fast as a sum can be.
namespace velmora::setup {

/// Gives the calls of a database made before they kept their kopecks the columns that hold them, counted from their
/// amounts, and this version's procedures, which store them. Does nothing to a database that has them.
void KeepCallKopecks(DbConnection& db);
/// Counts every call's kopecks anew from its cost and its VAT, as the writer counts them; for calls that were written
/// with their amounts alone.
void CountCallKopecks(DbConnection& db);

} // namespace velmora::setup
