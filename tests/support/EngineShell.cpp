#include "support/EngineShell.h"

#include "support/Program.h"

namespace velmora::test {

ShellOutcome RunInShell(const DbAddress& address, const QString& sql)
{
    const auto run = [](Program&& client) {
        const int exitCode = client.Wait();
        return ShellOutcome{exitCode, client.Output()};
    };
    if (address.Kind() == DbKind::Sqlite)
        return run(Program("/usr/bin/sqlite3", {"-bail", address.name, sql}));

    const QString host = address.name.section(':', 0, 0);
    const QString port = address.name.section(':', 1);
    return run(Program("/usr/bin/psql",
                       {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", host, "-p", port.isEmpty() ? "5432" : port, "-U",
                        address.login, "-d", address.catalog, "-c", sql},
                       {"PGPASSWORD=" + address.password}));
}

} // namespace velmora::test
