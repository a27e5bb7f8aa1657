#pragma once

#include "common/db/DbAddress.h"

namespace velmora::test {

struct ShellOutcome
{
    int exitCode = -1;
    /// Standard output and standard error together.
    QString output;
};

/// Runs SQL as a person would at the engine's own command-line client: `sqlite3` on a file, `psql` on a server, where
/// it logs on as the address's login. It stops at the first statement that fails.
ShellOutcome RunInShell(const DbAddress& address, const QString& sql);

} // namespace velmora::test
