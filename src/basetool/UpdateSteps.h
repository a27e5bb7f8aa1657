#pragma once

#include "common/db/DbException.h"

namespace velmora {
class DbConnection;
}

namespace velmora::basetool {

/// The database's refusal of one statement of an upgrade.
class StatementFailure : public DbException
{
public:
    StatementFailure(const DbException& cause, QString statement)
        : DbException(cause)
        , m_statement(std::move(statement))
    {}

    const QString& Statement() const { return m_statement; }

private:
    QString m_statement;
};

/// Runs SQL or a procedure. Throws StatementFailure.
void ExecuteStatement(DbConnection& db, const QString& statement);

/// Brings an older database to today's version by the fixed patch and the scripts of `scriptDir` that it has not seen,
/// and gives it today's views and procedures. Then, on today's version too, makes it keep its dates and times in the
/// one form. Does nothing to a newer one. A failure leaves it half done. Returns the version that the database had.
QString RunUpdateSteps(DbConnection& db, const QString& scriptDir);

} // namespace velmora::basetool
