#include "TeskTapiHub/ConfigManager.h"

#include "TeskTapiHub/CallMonitor.h"
#include "common/FileLogger.h"
#include "common/Text.h"
#include "common/db/DbException.h"
#include "common/db/DbHelper.h"

#include <variant>

namespace velmora::hub {
namespace {

using cti::Code;
using cti::CTelegram;
using cti::Module;
namespace param = cti::param;

/// Leaves room in a message for its other fields and for escapes.
constexpr qsizetype MaxLineListSize = cti::CSimpleXmlProtocol::MaxMessageSize / 3;

CTelegram AlarmForClients(Code code)
{
    return CTelegram::Alarm(code, Module::Manager, Module::CallCentre);
}

/// The user, or the text of the refusal.
using LoginOutcome = std::variant<ClientUser, QString>;

LoginOutcome CheckLogin(const QString& login, const QString& password)
{
    try
    {
        return ReadAccessParams(DbGetConnection(), login, password);
    }
    catch (const std::exception& error)
    {
        if (dynamic_cast<const DbException*>(&error))
            LogError(ManagerLogSource, error);
        return ErrorText(error);
    }
}

void FinishLogin(Client& client, const LoginOutcome& outcome)
{
    CTelegram result = CTelegram::Command(Code::LoginResult, Module::Manager, Module::Manager);
    if (const ClientUser* user = std::get_if<ClientUser>(&outcome))
    {
        client.user = *user;
        result.SetParam(param::AccessFunctions, user->accessFunctions);
        result.SetParam(param::OwnExt, user->ext);
    }
    else
    {
        result.SetParam(param::ErrorMessage, std::get<QString>(outcome));
    }
    result.SetParamInt(param::AccessGranted, client.user.has_value());
    client.session->Post(result);
    client.session->Resume();
}

/// A client that has not been granted access may only log in: anything else that it asks is refused.
void RefuseAsNotLoggedIn(const CTelegram& request, CTelegram& reply)
{
    reply.SetParamInt(param::CommandResult, 1);
    reply.SetParam(param::ErrorMessage, request.GetKind() == cti::Kind::CommandRequest
                                            ? "Полученная команда не обработана, т.к. клиент не вошел в систему."
                                            : "Полученное сообщение не обработано, т.к. клиент не вошел в систему.");
}

std::optional<QStringList> WatchedLinesOrNone(const VLMUser& user)
{
    try
    {
        return ReadWatchedLines(DbGetConnection(), user);
    }
    catch (const std::exception& error)
    {
        LogError(ManagerLogSource, error);
        return QStringList();
    }
}

} // namespace

CConfigManager::CConfigManager(CallMonitor& monitor, ITelephony& telephony, const PrefixMaps& prefixes)
    : CTelegramHandler(Module::Manager)
    , m_monitor(monitor)
    , m_commands(telephony, monitor.Lines(), prefixes)
{
    m_modules.RegisterTelegramHandler(*this);
    m_newLinesTimer.setSingleShot(true);
    m_newLinesTimer.callOnTimeout([this] { AnnounceNewLines(); });
    QObject::connect(&monitor, &CallMonitor::LineAdded, &m_newLinesTimer, qOverload<>(&QTimer::start));
    QObject::connect(&monitor, &CallMonitor::CallEvent, &m_newLinesTimer, [this](const CTelegram& event) {
        // A client ignores the events of a line that it does not know.
        if (m_newLinesTimer.isActive())
            AnnounceNewLines();
        m_sessions.Broadcast(event);
    });
}

Client* CConfigManager::LoggedInSender(const CTelegram& telegram)
{
    Client* client = m_sessions.Find(telegram.GetParamInt(param::SessionId));
    return client && client->user ? client : nullptr;
}

CServLine* CConfigManager::ControlledLine(const ClientUser& user, const QString& ext) const
{
    CServLine* line = m_monitor.Lines().Find(ext);
    return user.ext.isEmpty() || line == m_monitor.Lines().Find(user.ext) ? line : nullptr;
}

void CConfigManager::OnCommandRequest(const CTelegram& request, CTelegram& reply)
{
    Client* client = LoggedInSender(request);
    if (!client)
        return RefuseAsNotLoggedIn(request, reply);
    switch (request.GetCode())
    {
    case Code::SessionClosed:
        OnSessionClosed(*client);
        break;
    case Code::RegisterExtension:
        OnRegisterExt(*client, request.GetParam(param::OwnExt));
        break;
    case Code::Dial:
        if (OnLineCommand(*client, request, &CallCommands::OnDial))
            RelayWorkCall(Code::WorkCallTaken, request);
        break;
    case Code::AnswerCall:
        OnLineCommand(*client, request, &CallCommands::OnAnswer);
        break;
    case Code::DropCall:
        OnLineCommand(*client, request, &CallCommands::OnDrop);
        break;
    case Code::HoldCall:
        OnLineCommand(*client, request, &CallCommands::OnHold);
        break;
    case Code::TransferCall:
        OnLineCommand(*client, request, &CallCommands::OnTransfer);
        break;
    case Code::TimeSync:
        reply.SetParam(param::TimeStamp, request.GetParam(param::TimeStamp));
        reply.SetParamDate(param::ServTimeStamp, Clock::Now());
        break;
    default:
        break;
    }
}

void CConfigManager::OnCommandResponse(const CTelegram& response)
{
    Client* client = m_sessions.Find(response.GetParamInt(param::SessionId));
    if (client && response.GetCode() == Code::LoginRequest)
        OnLoginReply(*client, response);
    else if (client && response.GetCode() == Code::SessionClosed)
        m_sessions.Remove(client->session->GetId());
}

void CConfigManager::OnAlarmRequest(const CTelegram& request, CTelegram& reply)
{
    if (!LoggedInSender(request))
        return RefuseAsNotLoggedIn(request, reply);
    if (request.GetCode() == Code::WorkCallClosed)
        RelayWorkCall(Code::WorkCallClosed, request);
    else if (request.GetCode() == Code::CallComment)
        m_monitor.SetComment(request.GetParamGuid(param::CallGuid), request.GetParam(param::UserComment));
}

void CConfigManager::OnLoginReply(Client& client, const CTelegram& response)
{
    client = {.session = client.session};
    client.session->Suspend();
    m_accounts.Run(
        [response] { return CheckLogin(response.GetParam(param::Login), response.GetParam(param::Password)); },
        [this, id = client.session->GetId()](const LoginOutcome& outcome) {
            if (Client* waiting = m_sessions.Find(id))
                FinishLogin(*waiting, outcome);
        });
}

void CConfigManager::OnRegisterExt(Client& client, const QString& ext)
{
    client.session->Suspend();
    m_accounts.Run([user = client.user->account] { return WatchedLinesOrNone(user); },
                   [this, id = client.session->GetId(), ext](const std::optional<QStringList>& watchedLines) {
                       if (Client* waiting = m_sessions.Find(id))
                           FinishRegistration(*waiting, ext, watchedLines);
                   });
}

void CConfigManager::FinishRegistration(Client& client, const QString& ext,
                                        const std::optional<QStringList>& watchedLines)
{
    client.isRegistered = true;
    client.watchedLines = watchedLines;
    client.announcedLines.clear();
    SendLineList(client, TakeNewLines(client));
    if (const CServLine* line = ControlledLine(*client.user, ext))
    {
        for (const auto& call : line->Calls())
        {
            if (call->info.state != CallState::Disconnected)
                client.session->Post(CallMonitor::Snapshot(*call));
        }
    }
    client.session->Resume();
}

void CConfigManager::OnSessionClosed(Client& client)
{
    LogMessage(ManagerLogSource, QString("Закрыта сессия для адреса %1.").arg(client.session->GetPeerAddress()));
    m_sessions.Remove(client.session->GetId());
}

bool CConfigManager::OnLineCommand(const Client& client, const CTelegram& request, LineCommand command)
{
    const QString ext = request.GetParam(param::OwnExt);
    const QString sender =
        QString("пользователь %1, внутренний номер %2").arg(client.user->login, FitForMessage(ext)).simplified();
    // Also when the exchange refuses the command later, by when the client may be gone.
    const Refusal refused = [code = static_cast<int>(request.GetCode()), sender](const QString& reason) {
        LogMessage(ManagerLogSource, QString("Команда %1 не выполнена. ").arg(code) + reason, 0, sender);
    };
    try
    {
        CServLine* line = ControlledLine(*client.user, ext);
        if (!line)
            throw VLMCommonException("Линия не найдена или недоступна пользователю.");
        (m_commands.*command)(*line, request, refused);
        return true;
    }
    catch (const VLMCommonException& error)
    {
        refused(error.GetMessage());
        return false;
    }
}

void CConfigManager::RelayWorkCall(Code code, const CTelegram& request)
{
    const QString guid = request.GetParam(param::WorkCallGuid);
    if (guid.isEmpty())
        return;
    CTelegram alarm = AlarmForClients(code);
    alarm.SetParam(param::WorkCallGuid, FitForMessage(guid));
    if (code == Code::WorkCallTaken)
        alarm.SetParam(param::AgentExt, request.GetParam(param::OwnExt));
    m_sessions.Broadcast(alarm);
}

QStringList CConfigManager::TakeNewLines(Client& client) const
{
    QStringList names;
    for (const QString& watched : client.watchedLines ? *client.watchedLines : m_monitor.Lines().AllLineNames())
    {
        const CServLine* line = m_monitor.Lines().Find(watched);
        if (line && !client.announcedLines.contains(line->GetName()))
            names << *client.announcedLines.insert(line->GetName());
    }
    return names;
}

void CConfigManager::SendLineList(const Client& client, QStringList names)
{
    do
    {
        QString list;
        while (!names.isEmpty() && list.size() < MaxLineListSize)
            AppendWithSeparator(list, names.takeFirst(), u"\t");
        CTelegram alarm = AlarmForClients(Code::LineList);
        alarm.SetParam(param::LineList, list);
        client.session->Post(alarm);
    } while (!names.isEmpty());
}

void CConfigManager::AnnounceNewLines()
{
    m_newLinesTimer.stop();
    for (auto& [id, client] : m_sessions.Clients())
    {
        if (const QStringList names = client.isRegistered ? TakeNewLines(client) : QStringList(); !names.isEmpty())
            SendLineList(client, names);
    }
}

} // namespace velmora::hub
