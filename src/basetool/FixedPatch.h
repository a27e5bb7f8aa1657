#pragma once

namespace velmora {
class DbConnection;
}

namespace velmora::basetool {

/// Adds the columns, reports and deletion rules that a database older than the first update script may lack. The
/// procedures and the view that go with them are renewed with all the others at the end of an upgrade.
void ApplyFixedPatch(DbConnection& db);

} // namespace velmora::basetool
