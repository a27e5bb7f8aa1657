#pragma once

#include "demo/exchange/Switchboard.h"

#include <QTcpServer>

#include <map>

namespace velmora::demo {

/// An exchange without telephones that speaks the Asterisk Manager Interface on the loopback address.
///
/// `who` is the name of a channel, or an endpoint ("101", "trunk") for its newest channel. Nothing happens when there
/// is no such channel.
class StandInExchange : public QObject
{
    Q_OBJECT

public:
    explicit StandInExchange(ExchangePlan plan = {});
    ~StandInExchange() override;

    /// On a free port by default. Throws.
    void Listen(quint16 port = 0);
    quint16 Port() const { return m_port; }
    /// Cuts the managers off and takes no new ones until `Listen(Port())`. Calls go on.
    void StopListening();
    /// As an exchange that has stopped and keeps its links open: from now on it takes in what it is sent, and says
    /// nothing, to those connected and to those who connect. Calls go on.
    void Freeze() { m_isFrozen = true; }
    /// Whether a manager has logged in and has asked for the calls in progress.
    bool HasManager() const;

    /// Both give the caller's channel. `number` is that of an extension or a group; a telephone may dial outside too.
    QString CallFromOutside(const CallParty& caller, const QString& number);
    QString CallFromPhone(const QString& extension, const QString& number);
    void Answer(const QString& who);
    void HangUp(const QString& who, ami::HangupCause cause = ami::HangupCause::Normal);
    /// The telephone's own hold key.
    void SetHold(const QString& who, bool held);
    /// As an administrator who renames it and reloads the dial plan: the managers are not told.
    void LoseContext(const QString& context);

    bool IsRinging(const QString& who);
    /// The endpoint that it is bridged with; empty for none.
    QString TalksTo(const QString& who);
    qsizetype ChannelCount() const { return std::ssize(m_board.Legs()); }

signals:
    /// Connect it queued to answer or hang up.
    void Ringing(const QString& channel, const QString& endpoint);
    /// Before it is carried out.
    void ActionReceived(const AmiMessage& action);

private:
    struct Manager
    {
        AmiReader reader;
        bool isLoggedIn = false;
        bool hasListedChannels = false;
    };

    void Accept();
    void Receive(QTcpSocket& socket);
    void Serve(QTcpSocket& socket, const AmiMessage& action);
    /// The response to Getvar, which knows one function: whether the dial plan has an extension.
    AmiMessage Evaluate(const QString& variable) const;
    /// The events that follow the response to a request for a list; nothing for any other action.
    std::optional<std::vector<AmiMessage>> List(const QString& action) const;
    /// What a command does once it has been answered; empty for one that is refused.
    std::function<void()> Prepare(const AmiMessage& action);
    void Broadcast(const AmiMessage& event);

    ExchangePlan m_plan;
    Switchboard m_board{m_plan};
    std::map<QTcpSocket*, Manager> m_managers;
    QTcpServer m_server;
    quint16 m_port = 0;
    bool m_isFrozen = false;
};

} // namespace velmora::demo
