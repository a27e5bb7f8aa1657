#include "common/db/DbHelper.h"

#include "common/db/DbException.h"

namespace velmora {

namespace {

std::mutex addressMutex;
std::optional<DbAddress> processAddress;

thread_local std::unique_ptr<DbConnection> threadConnection;

std::optional<DbAddress> ProcessAddress()
{
    const std::scoped_lock lock(addressMutex);
    return processAddress;
}

} // namespace

void DbHelperInit(const DbAddress& address)
{
    const std::scoped_lock lock(addressMutex);
    processAddress = address;
}

void DbHelperRelease()
{
    if (threadConnection)
        threadConnection->Close();
    const std::scoped_lock lock(addressMutex);
    processAddress.reset();
}

bool DbHelperIsInitialized()
{
    return ProcessAddress().has_value();
}

DbConnection& DbGetConnection()
{
    return DbGetConnection(DbGetAddress());
}

DbConnection& DbGetConnection(DbAddress address)
{
    if (!threadConnection)
        threadConnection = std::make_unique<DbConnection>(std::move(address));
    else if (threadConnection->Address() != address && !threadConnection->InTransaction())
        threadConnection->MoveTo(std::move(address));
    return *threadConnection;
}

DbAddress DbGetAddress()
{
    if (auto address = ProcessAddress())
        return std::move(*address);
    throw DbException("Нет подключения к базе данных.", DbException::Reason::ConnectionLost);
}

DbKind DbGetProviderKind()
{
    const auto address = ProcessAddress();
    return address ? address->Kind() : DbKind::Sqlite;
}

} // namespace velmora
