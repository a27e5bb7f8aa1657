#pragma once

namespace velmora {

class ImportFileReader;
class ImportSession;

/// Stores the sections of a file from before version 2.0 under a journal row of its own: departments go to the first
/// enterprise, extensions to the first exchange, numbers are rebuilt from their older fields, and no row that exists
/// is changed.
void MigrateOldFile(ImportSession& session, ImportFileReader& reader);

} // namespace velmora
