#pragma once

#include "common/db/DbConnection.h"

namespace velmora {

/// A write transaction that rolls back unless committed. Inside another one it is a savepoint.
class DbTransaction
{
public:
    explicit DbTransaction(DbConnection& db)
        : m_db(db)
    {
        m_db.BeginTrans();
    }

    ~DbTransaction()
    {
        if (!m_committed)
            m_db.RollbackTrans();
    }

    Q_DISABLE_COPY_MOVE(DbTransaction)

    void Commit()
    {
        m_db.CommitTrans();
        m_committed = true;
    }

private:
    DbConnection& m_db;
    bool m_committed = false;
};

} // namespace velmora
