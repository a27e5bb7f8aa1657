#pragma once

#include "common/db/DbAddress.h"

namespace velmora::test {

/// Takes a database away from the connections that open meanwhile, and brings it back. On PostgreSQL the server
/// stops, which ends every connection; an SQLite file moves aside, which those that are open don't notice.
class AwayDatabase
{
public:
    explicit AwayDatabase(DbAddress address);
    ~AwayDatabase();
    Q_DISABLE_COPY_MOVE(AwayDatabase)

    void Leave();
    void Return();

private:
    const DbAddress m_address;
    bool m_isAway = false;
};

} // namespace velmora::test
