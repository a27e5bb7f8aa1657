#pragma once

#include "platform/telephony/Telephony.h"
#include "platform/telephony/asterisk/AmiActions.h"
#include "platform/telephony/asterisk/AmiEvents.h"
#include "platform/telephony/asterisk/AsteriskSettings.h"

#include <QMap>
#include <QObject>
#include <QStringList>

#include <list>

namespace velmora::demo {

/// The telephones and the dial plan of the stand-in exchange. A number of seven digits or more goes out on the trunk,
/// without a leading 9.
struct ExchangePlan
{
    static constexpr const char* Trunk = "trunk";
    static constexpr const char* Context = "office";

    /// Names by number.
    QMap<QString, QString> extensions = {{"101", "Анна"}, {"102", "Борис"}, {"103", "Вера"}};
    /// Numbers that ring several extensions at once.
    QMap<QString, QStringList> groups = {{"100", {"101", "102"}}};
    QString login = "cti";
    QString secret;
    /// Those of the contexts for hold and answer that the administrator has added.
    QStringList ctiContexts = {dialplan::HoldContext, dialplan::AnswerContext};
};

/// Connects channels, and tells of it in the events that an Asterisk exchange would send. Telephones answer by
/// themselves only when they are asked to go hands-free.
class Switchboard : public QObject
{
    Q_OBJECT

public:
    using State = ami::ChannelState;

    struct Leg
    {
        QString id;
        QString name;
        QString endpoint;
        State state = State::Down;
        CallParty callerId;
        CallParty connected;
        QString context = ExchangePlan::Context;
        QString exten = "s";
        QString application;
        QString linkedId;
        QString bridge;
        Leg* peer = nullptr;
        Leg* dialer = nullptr;
        std::vector<Leg*> dialed;
    };

    explicit Switchboard(const ExchangePlan& plan)
        : m_plan(plan)
    {}

    const std::list<Leg>& Legs() const { return m_legs; }
    /// By its name, or else the newest of the endpoint; null for none.
    Leg* Find(const QString& channelOrEndpoint);
    bool Knows(const QString& number) const;
    /// Whether the dial plan has the extension, at priority 1: a channel that is sent to one that it lacks is hung up.
    bool Has(const QString& context, const QString& exten) const;
    /// The fields that describe a channel, each with `role` before its name.
    static void Describe(AmiMessage& event, const Leg& leg, const QString& role = {});

    /// An endpoint dials a number. Gives the name of its channel.
    QString Call(const QString& endpoint, const CallParty& callerId, const QString& number);
    void Originate(const QString& extension, const QString& number, const QString& channelId);
    /// Does nothing unless it rings.
    void Answer(Leg& leg);
    void Hangup(Leg& leg, ami::HangupCause cause);
    /// The telephone's own hold key.
    void SetHold(Leg& leg, bool held);

    void Redirect(Leg& leg, const QString& context, const QString& exten);
    /// Of a bridged pair.
    void Park(Leg& party, Leg& own);
    /// Takes both from wherever they are.
    void Bridge(Leg& first, Leg& second);
    /// Of a bridged channel.
    void BlindTransfer(Leg& leg, const QString& number);

signals:
    void Event(const AmiMessage& event);
    /// A telephone or the trunk has begun to ring.
    void Ringing(const QString& channel, const QString& endpoint);

private:
    using Fields = std::initializer_list<AmiMessage::Field>;

    Leg& Create(Leg leg);
    void RunDialPlan(Leg& leg);
    void Ring(Leg& dialer, const QString& endpoint, const QString& dialString);
    void EndDial(Leg& dialed, const char* status);
    void CancelDials(Leg& leg, ami::HangupCause cause);
    /// Gives the peer that is left behind.
    Leg* LeaveBridge(Leg& leg);
    /// Whoever it rang or talked to is hung up.
    void Detach(Leg& leg);
    void Destroy(Leg& leg, ami::HangupCause cause);
    void SetState(Leg& leg, State state);
    void SetConnectedLine(Leg& leg, const CallParty& party);
    void Tell(const char* name, const Leg& leg, Fields more = {});
    void TellOfDial(const char* name, const Leg& dialed, Fields more);

    const ExchangePlan& m_plan;
    std::list<Leg> m_legs;
    int m_counter = 0;
};

} // namespace velmora::demo
