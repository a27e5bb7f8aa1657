#pragma once

#include "TeskTapiHub/CallCommands.h"
#include "TeskTapiHub/DbWorker.h"
#include "TeskTapiHub/SessionList.h"
#include "cti/TelegramHandler.h"

#include <QTimer>

namespace velmora::hub {

class CallMonitor;

/// The server's one module: it logs clients in, tells them of lines and calls, and takes their commands. A client that
/// has not been granted access hears nothing but the refusals of what it asks, and can do nothing.
class CConfigManager : public cti::CTelegramHandler
{
public:
    /// All three must outlive the manager.
    CConfigManager(CallMonitor& monitor, ITelephony& telephony, const PrefixMaps& prefixes);

    /// Throws "Ошибка открытия порта …".
    void Listen(const QString& host, int port) { m_sessions.Listen(host, port); }

    void OnCommandRequest(const cti::CTelegram& request, cti::CTelegram& reply) override;
    void OnCommandResponse(const cti::CTelegram& response) override;
    void OnAlarmRequest(const cti::CTelegram& request, cti::CTelegram& reply) override;

private:
    using LineCommand = void (CallCommands::*)(CServLine&, const cti::CTelegram&, const Refusal&);

    /// Null for a session that is gone, or has not logged in.
    Client* LoggedInSender(const cti::CTelegram& telegram);
    /// The line of an extension, if the user may control it.
    CServLine* ControlledLine(const ClientUser& user, const QString& ext) const;

    void OnLoginReply(Client& client, const cti::CTelegram& response);
    void OnRegisterExt(Client& client, const QString& ext);
    void FinishRegistration(Client& client, const QString& ext, const std::optional<QStringList>& watchedLines);
    void OnSessionClosed(Client& client);
    /// False when the command could not be given.
    bool OnLineCommand(const Client& client, const cti::CTelegram& request, LineCommand command);
    void RelayWorkCall(cti::Code code, const cti::CTelegram& request);

    /// The lines of the client that it has not been told of.
    QStringList TakeNewLines(Client& client) const;
    static void SendLineList(const Client& client, QStringList names);
    void AnnounceNewLines();

    CallMonitor& m_monitor;
    CallCommands m_commands;
    cti::ModuleRegistry m_modules;
    CSessionList m_sessions{m_modules};
    /// Gathers the lines that appear together into one list.
    QTimer m_newLinesTimer;
    /// Not the worker that looks up callers: checking a password is slow on purpose.
    DbWorker m_accounts;
};

} // namespace velmora::hub
