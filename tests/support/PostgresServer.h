#pragma once

#include "common/db/DbAddress.h"

#include <QTemporaryDir>

#include <sys/types.h>

namespace velmora::test {

/// The process's own throw-away PostgreSQL on a free port. It starts on first use, from the main thread, and ends with
/// the process, however that ends. A server that does not start throws.
class PostgresServer
{
public:
    static PostgresServer& Instance();
    ~PostgresServer();
    Q_DISABLE_COPY_MOVE(PostgresServer)

    /// "127.0.0.1:port"
    QString DbName() const;
    /// As the server's administrator.
    DbAddress Administrator(const QString& catalog = "calls2") const;

    /// An outage; `Start` ends it, on the same port.
    void Stop();
    void Start();
    /// Drops `calls2` and every role of the suite, as on a server that never had it.
    void Wipe();
    /// Makes `calls2` a new installation's database, quickly.
    void ResetDatabase(const QString& adminPassword);

private:
    PostgresServer();

    QTemporaryDir m_folder;
    quint16 m_port;
    pid_t m_process = 0;
    bool m_hasTemplate = false;
};

} // namespace velmora::test
