#pragma once

#include "common/db/DbConnection.h"

namespace velmora::test {

/// Takes the room of a database away, and gives it back. On SQLite the disk seems full to every connection that
/// opens after the first of these objects is made; on PostgreSQL the server refuses to insert calls and to change
/// devices as it does when its disk is full (SQLSTATE 53100).
class FullDatabase
{
public:
    /// Through `db`, which stays open while this object lives. Leaves the room where it is.
    explicit FullDatabase(DbConnection& db);
    ~FullDatabase();
    Q_DISABLE_COPY_MOVE(FullDatabase)

    void Fill();
    void Free();

private:
    DbConnection& m_db;
    bool m_isFull = false;
};

} // namespace velmora::test
