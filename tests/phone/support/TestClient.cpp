#include "phone/support/TestClient.h"

#include "support/Support.h"
#include "tools/base/SavedPassword.h"

#include <stdexcept>

namespace velmora::test {
namespace {

phone::ClientOptions& Configure(phone::ClientOptions& options, quint16 port, const QString& ownExt)
{
    options.serverPort = port;
    options.ownExt = ownExt;
    return options;
}

} // namespace

LoggedOnSettings::LoggedOnSettings(const QString& login, const QString& password)
{
    Init();
    DbProfile().SetSection("connection");
    DbProfile().SetParam("Login", login);
    DbProfile().SetParam("Password", EncryptPassword(password).value());
    if (Logon(DbProfile(), ProgramAccess::CtiClient, nullptr) != VLMConnectionManager::Result::Connected)
        throw std::runtime_error(ConnectionManager().ErrorMessage().toStdString());
}

TestClient::TestClient(quint16 port, const QString& ownExt, const QString& login, const QString& password)
    : settings(login, password)
    , options(Configure(settings.Options(), port, ownExt))
{
    link.Connect();
    if (!WaitUntil([this] { return link.IsConnected(); }))
        throw std::runtime_error("the server does not let the client in");
}

void TestClient::Reconnect()
{
    const auto isUp = [this] {
        watchDog.Execute();
        return link.IsConnected();
    };
    if (!WaitUntil(isUp))
        throw std::runtime_error("the link does not come back");
}

} // namespace velmora::test
