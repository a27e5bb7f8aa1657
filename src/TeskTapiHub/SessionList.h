#pragma once

#include "TeskTapiHub/ClientUser.h"
#include "cti/Session.h"

#include <QSet>
#include <QTcpServer>

#include <map>

namespace velmora::hub {

inline constexpr QStringView ManagerLogSource = u"ConfigManager";

/// A connected client.
struct Client
{
    /// Owned by the list.
    cti::CSession* session = nullptr;
    /// Nothing until a login has been granted.
    std::optional<ClientUser> user;

    /// From the registration of its extension on: which lines it watches, and which of them it has been told of.
    bool isRegistered = false;
    std::optional<QStringList> watchedLines;
    QSet<QString> announcedLines;
};

/// Accepts clients, asks each to log in, and keeps them until they leave.
class CSessionList
{
public:
    /// The registry must outlive the list.
    explicit CSessionList(const cti::ModuleRegistry& modules);
    ~CSessionList();

    /// `host` is an IPv4 address. Throws "Ошибка открытия порта …".
    void Listen(const QString& host, int port);

    Client* Find(int sessionId);
    std::map<int, Client>& Clients() { return m_clients; }
    /// The connection stays until the client closes it, but is served no more.
    void Remove(int sessionId) { m_clients.erase(sessionId); }
    /// To the clients that have logged in.
    void Broadcast(const cti::CTelegram& telegram);

private:
    void Accept();

    const cti::ModuleRegistry& m_modules;
    std::map<int, Client> m_clients;
    /// The parent of the sessions.
    QTcpServer m_server;
};

} // namespace velmora::hub
