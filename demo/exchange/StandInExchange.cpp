#include "demo/exchange/StandInExchange.h"

#include "common/Exception.h"
#include "platform/telephony/asterisk/AsteriskSettings.h"

#include <QRegularExpression>
#include <QTcpSocket>

#include <algorithm>

namespace velmora::demo {

using Leg = Switchboard::Leg;

StandInExchange::StandInExchange(ExchangePlan plan)
    : m_plan(std::move(plan))
{
    connect(&m_server, &QTcpServer::newConnection, this, &StandInExchange::Accept);
    connect(&m_board, &Switchboard::Event, this, &StandInExchange::Broadcast);
    connect(&m_board, &Switchboard::Ringing, this, &StandInExchange::Ringing);
}

StandInExchange::~StandInExchange()
{
    StopListening();
}

void StandInExchange::Listen(quint16 port)
{
    if (!m_server.listen(QHostAddress::LocalHost, port))
        throw VLMCommonException(QString("Ошибка открытия порта %1: %2").arg(port).arg(m_server.errorString()));
    m_port = m_server.serverPort();
}

void StandInExchange::StopListening()
{
    m_server.close();
    for (const auto& [socket, manager] : std::exchange(m_managers, {}))
    {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

bool StandInExchange::HasManager() const
{
    return std::ranges::any_of(m_managers, [](const auto& entry) { return entry.second.hasListedChannels; });
}

QString StandInExchange::CallFromOutside(const CallParty& caller, const QString& number)
{
    return m_board.Call(ExchangePlan::Trunk, caller, number);
}

QString StandInExchange::CallFromPhone(const QString& extension, const QString& number)
{
    return m_board.Call(extension, {}, number);
}

void StandInExchange::Answer(const QString& who)
{
    if (Leg* leg = m_board.Find(who))
        m_board.Answer(*leg);
}

void StandInExchange::HangUp(const QString& who, ami::HangupCause cause)
{
    if (Leg* leg = m_board.Find(who))
        m_board.Hangup(*leg, cause);
}

void StandInExchange::SetHold(const QString& who, bool held)
{
    if (Leg* leg = m_board.Find(who))
        m_board.SetHold(*leg, held);
}

void StandInExchange::LoseContext(const QString& context)
{
    m_plan.ctiContexts.removeAll(context);
}

bool StandInExchange::IsRinging(const QString& who)
{
    const Leg* leg = m_board.Find(who);
    return leg && leg->state == Switchboard::State::Ringing;
}

QString StandInExchange::TalksTo(const QString& who)
{
    const Leg* leg = m_board.Find(who);
    return leg && leg->peer ? leg->peer->endpoint : QString();
}

void StandInExchange::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
    {
        m_managers[socket] = {};
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Receive(*socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_managers.erase(socket);
            socket->deleteLater();
        });
        if (!m_isFrozen)
            socket->write("Asterisk Call Manager/11.0.0\r\n");
    }
}

void StandInExchange::Receive(QTcpSocket& socket)
{
    const QByteArray bytes = socket.readAll();
    if (m_isFrozen)
        return;
    const auto actions = m_managers[&socket].reader.Read(bytes);
    if (!actions)
        return socket.abort();
    for (const AmiMessage& action : *actions)
    {
        emit ActionReceived(action);
        if (m_managers.contains(&socket))
            Serve(socket, action);
    }
}

void StandInExchange::Serve(QTcpSocket& socket, const AmiMessage& action)
{
    const auto reply = [&](AmiMessage message) {
        message.Add("ActionID", action.Get(u"ActionID"));
        socket.write(message.ToBytes());
    };
    const AmiMessage success{{"Response", "Success"}};
    const QString name = action.Get(u"Action");
    Manager& manager = m_managers[&socket];
    if (name == u"Login")
        manager.isLoggedIn = action.Get(u"Username") == m_plan.login && action.Get(u"Secret") == m_plan.secret;

    if (!manager.isLoggedIn)
    {
        reply({{"Response", "Error"}, {"Message", "Authentication failed"}});
        socket.disconnectFromHost();
    }
    else if (name == u"Getvar")
    {
        reply(Evaluate(action.Get(u"Variable")));
    }
    else if (name == u"Originate" && !m_board.Has(action.Get(u"Context"), action.Get(u"Exten")))
    {
        // The exchange checks the number before it rings the first party.
        reply({{"Response", "Error"}, {"Message", "Extension does not exist."}});
    }
    else if (const auto list = List(name))
    {
        reply(success);
        std::ranges::for_each(*list, reply);
        manager.hasListedChannels |= name == u"CoreShowChannels";
    }
    else if (const auto carryOut = Prepare(action))
    {
        reply(success);
        carryOut();
    }
    else
    {
        reply({{"Response", "Error"}, {"Message", "No such channel, or unknown command"}});
    }
}

AmiMessage StandInExchange::Evaluate(const QString& variable) const
{
    static const QRegularExpression exists(
        QRegularExpression::anchoredPattern(R"(DIALPLAN_EXISTS\(([^,]*),([^,]*),1\))"));
    // Empty, as the exchange gives it for a function that it does not know.
    QString value;
    if (const QRegularExpressionMatch match = exists.match(variable); match.hasMatch())
        value = m_board.Has(match.captured(1), match.captured(2)) ? "1" : "0";
    return {{"Response", "Success"}, {"Variable", variable}, {"Value", value}};
}

std::optional<std::vector<AmiMessage>> StandInExchange::List(const QString& action) const
{
    std::vector<AmiMessage> events;
    if (action == u"PJSIPShowEndpoints" || action == u"DeviceStateList")
    {
        const bool byName = action == u"PJSIPShowEndpoints";
        for (const QString& endpoint : m_plan.extensions.keys() + QStringList{ExchangePlan::Trunk})
        {
            if (byName)
                events.push_back({{"Event", "EndpointList"}, {"ObjectName", endpoint}, {"DeviceState", "Not in use"}});
            else
                events.push_back(
                    {{"Event", "DeviceStateChange"}, {"Device", LinePlan::DeviceOf(endpoint)}, {"State", "NOT_INUSE"}});
        }
        events.push_back({{"Event", byName ? "EndpointListComplete" : "DeviceStateListComplete"}});
        return events;
    }
    if (action != u"CoreShowChannels")
        return std::nullopt;

    for (const Leg& leg : m_board.Legs())
    {
        events.push_back({{"Event", "CoreShowChannel"}, {"Application", leg.application}, {"BridgeId", leg.bridge}});
        Switchboard::Describe(events.back(), leg);
    }
    events.push_back({{"Event", "CoreShowChannelsComplete"}});
    return events;
}

std::function<void()> StandInExchange::Prepare(const AmiMessage& action)
{
    const QString name = action.Get(u"Action");
    const QString exten = action.Get(u"Exten");
    const QString endpoint = action.Get(u"Channel").section(u'/', 1);
    Leg* leg = m_board.Find(action.Get(name == u"Bridge" ? u"Channel1" : u"Channel"));
    Leg* second = m_board.Find(action.Get(name == u"Bridge" ? u"Channel2" : u"ExtraChannel"));

    if (name == u"Login" || name == u"Ping")
        return [] {};
    if (name == u"Originate" && m_plan.extensions.contains(endpoint))
        return [=, this] { m_board.Originate(endpoint, exten, action.Get(u"ChannelId")); };
    if (!leg || leg == second)
        return {};
    if (name == u"Hangup")
        return [=, this] { m_board.Hangup(*leg, static_cast<ami::HangupCause>(action.Get(u"Cause").toInt())); };
    if (name == u"Redirect" && second && leg->peer == second)
        return [=, this] { m_board.Park(*leg, *second); };
    if (name == u"Redirect" && !second)
        return [=, this] { m_board.Redirect(*leg, action.Get(u"Context"), exten); };
    if (name == u"BlindTransfer" && leg->peer)
        return [=, this] { m_board.BlindTransfer(*leg, exten); };
    if (name != u"Bridge" || !second)
        return {};
    // As on the real exchange, bridging a pair that is bridged already, or a channel in a dial, loses the call.
    for (Leg* side : {leg, second})
    {
        if (leg->peer == second || side->dialer || !side->dialed.empty())
            return [=, this] { m_board.Hangup(*side, ami::HangupCause::Normal); };
    }
    return [=, this] { m_board.Bridge(*leg, *second); };
}

void StandInExchange::Broadcast(const AmiMessage& event)
{
    if (m_isFrozen)
        return;
    const QByteArray bytes = event.ToBytes();
    for (const auto& [socket, manager] : m_managers)
    {
        if (manager.isLoggedIn)
            socket->write(bytes);
    }
}

} // namespace velmora::demo
