#include "console/ServerControl.h"

#include "tools/base/VLMSettings.h"

#include <QScopeGuard>

namespace velmora::console {
namespace {

constexpr const char* StartFailedText = "Не удалось запустить сервер. Проверьте параметры сервера и повторите попытку.";

} // namespace

ServerControl::~ServerControl()
{
    DisconnectServer();
}

void ServerControl::StartServer(const QString& login, const QString& password)
{
    if (HasServer())
        Require(m_link->Service().Start(), StartFailedText);
    else
        ConnectServer(login, password);
}

void ServerControl::ConnectServer(const QString& login, const QString& password)
{
    auto giveUp = qScopeGuard([this] { DisconnectServer(); });
    m_link = ServerLink::OpenOrLaunch(VLMSettings::DataDir(), VLMSettings::ProgramDir());
    Require(m_link->Service().Init(), "Не удалось проинициализировать сервер.");
    Require(m_link->Service().Connect(login, password));
    Require(m_link->Service().Start(), StartFailedText);
    giveUp.dismiss();
}

void ServerControl::StopServer()
{
    if (HasServer())
        Require(m_link->Service().Stop(), "Не удалось остановить сервер.");
}

void ServerControl::RestartServer()
{
    if (HasServer())
        Require(m_link->Service().Restart(), "Не удалось перезапустить сервер.");
}

void ServerControl::DisconnectServer()
{
    // The answer does not matter: whoever is refused has no seat to free.
    if (HasServer())
        m_link->Service().Disconnect().waitForFinished();
    m_link.reset();
}

QList<server::ConnectionState> ServerControl::DevConnections() const
{
    if (!HasServer())
        return {};
    auto reply = m_link->Service().DevConnections();
    reply.waitForFinished();
    return reply.isError() ? QList<server::ConnectionState>() : reply.value();
}

std::unique_ptr<DeviceLink> ServerControl::FindDeviceConnection(int deviceId) const
{
    for (const server::ConnectionState& state : DevConnections())
    {
        if (state.deviceId == deviceId)
            return std::make_unique<DeviceLink>(m_link->Service().connection(), state);
    }
    return nullptr;
}

void ServerControl::Require(const QDBusPendingReply<bool>& outcome, const QString& failureText)
{
    if (Await(outcome))
        return;
    const QString reason = Await(m_link->Service().GetLastError());
    throw VLMCommonException(failureText.isEmpty() ? reason : failureText + "\nСообщение об ошибке: " + reason);
}

} // namespace velmora::console
