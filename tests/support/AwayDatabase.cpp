#include "support/AwayDatabase.h"

#include "support/PostgresServer.h"

#include <QFile>

namespace velmora::test {
namespace {

QString AsidePath(const QString& path)
{
    return path + ".away";
}

} // namespace

AwayDatabase::AwayDatabase(DbAddress address)
    : m_address(std::move(address))
{}

AwayDatabase::~AwayDatabase()
{
    Return();
}

void AwayDatabase::Leave()
{
    if (std::exchange(m_isAway, true))
        return;
    if (m_address.Kind() == DbKind::Postgres)
        PostgresServer::Instance().Stop();
    else if (!QFile::rename(m_address.name, AsidePath(m_address.name)))
        qFatal("The database file %s can't move aside", qPrintable(m_address.name));
}

void AwayDatabase::Return()
{
    if (!std::exchange(m_isAway, false))
        return;
    if (m_address.Kind() == DbKind::Postgres)
        PostgresServer::Instance().Start();
    else if (!QFile::rename(AsidePath(m_address.name), m_address.name))
        qFatal("The database file %s can't move back", qPrintable(m_address.name));
}

} // namespace velmora::test
