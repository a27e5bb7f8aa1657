#include "demo/exchange/Switchboard.h"

#include <QUuid>

#include <algorithm>

namespace velmora::demo {
namespace {

using ami::HangupCause;

constexpr qsizetype ShortestOutsideNumber = 7;

QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

AmiMessage EventWith(const char* name, std::initializer_list<AmiMessage::Field> fields)
{
    AmiMessage event{{"Event", name}};
    for (const auto& [field, value] : fields)
        event.Add(field, value);
    return event;
}

QString OrUnknown(const QString& text)
{
    return text.isEmpty() ? "<unknown>" : text;
}

} // namespace

Switchboard::Leg* Switchboard::Find(const QString& channelOrEndpoint)
{
    // The latest first. Written without std::views::reverse, which clang-tidy 14 cannot read in libstdc++ 12.
    const auto found = std::find_if(m_legs.rbegin(), m_legs.rend(), [&](const Leg& leg) {
        return leg.name == channelOrEndpoint || leg.endpoint == channelOrEndpoint;
    });
    return found == m_legs.rend() ? nullptr : &*found;
}

bool Switchboard::Knows(const QString& number) const
{
    return m_plan.extensions.contains(number) || m_plan.groups.contains(number) ||
           number.size() >= ShortestOutsideNumber;
}

bool Switchboard::Has(const QString& context, const QString& exten) const
{
    if (context == ExchangePlan::Context)
        return Knows(exten);
    if (!m_plan.ctiContexts.contains(context))
        return false;
    if (context == dialplan::HoldContext)
        return exten == dialplan::HeldParty || exten == dialplan::HoldingOperator;
    // The pattern _X.
    return exten.size() > 1 && exten.front().isDigit();
}

void Switchboard::Describe(AmiMessage& event, const Leg& leg, const QString& role)
{
    event.Add(role + "Channel", leg.name);
    event.Add(role + "ChannelState", QString::number(static_cast<int>(leg.state)));
    event.Add(role + "CallerIDNum", OrUnknown(leg.callerId.number));
    event.Add(role + "CallerIDName", OrUnknown(leg.callerId.name));
    event.Add(role + "ConnectedLineNum", OrUnknown(leg.connected.number));
    event.Add(role + "ConnectedLineName", OrUnknown(leg.connected.name));
    event.Add(role + "Context", leg.context);
    event.Add(role + "Exten", leg.exten);
    event.Add(role + "Uniqueid", leg.id);
    event.Add(role + "Linkedid", leg.linkedId);
}

Switchboard::Leg& Switchboard::Create(Leg leg)
{
    leg.name = LinePlan::DeviceOf(leg.endpoint) + QString::asprintf("-%08x", ++m_counter);
    if (leg.id.isEmpty())
        leg.id = NewId();
    if (leg.linkedId.isEmpty())
        leg.linkedId = leg.id;
    if (m_plan.extensions.contains(leg.endpoint))
        leg.callerId = {leg.endpoint, m_plan.extensions[leg.endpoint]};
    Tell("Newchannel", leg);
    return m_legs.emplace_back(std::move(leg));
}

QString Switchboard::Call(const QString& endpoint, const CallParty& callerId, const QString& number)
{
    Leg& leg = Create({.endpoint = endpoint, .state = State::Ring, .callerId = callerId, .exten = number});
    QString name = leg.name;
    RunDialPlan(leg);
    return name;
}

void Switchboard::Originate(const QString& extension, const QString& number, const QString& channelId)
{
    Leg& leg = Create({.id = channelId, .endpoint = extension});
    SetConnectedLine(leg, leg.callerId);
    TellOfDial("DialBegin", leg, {{"DialString", extension}});
    SetState(leg, State::Ringing);
    SetState(leg, State::Up);
    TellOfDial("DialEnd", leg, {{"DialStatus", "ANSWER"}});
    leg.exten = number;
    RunDialPlan(leg);
}

void Switchboard::RunDialPlan(Leg& leg)
{
    if (!Has(leg.context, leg.exten))
        return Destroy(leg, HangupCause::UnallocatedNumber);
    if (leg.context == dialplan::HoldContext)
    {
        leg.application = leg.exten == dialplan::HeldParty ? "MusicOnHold" : "Wait";
        if (leg.exten == dialplan::HeldParty)
            Tell("MusicOnHoldStart", leg);
        return;
    }
    // The dial fails, and the dial plan hangs up.
    if (!Knows(leg.exten))
        return Destroy(leg, HangupCause::UnallocatedNumber);

    leg.application = "Dial";
    if (m_plan.extensions.contains(leg.exten) || m_plan.groups.contains(leg.exten))
    {
        for (const QString& extension : m_plan.groups.value(leg.exten, {leg.exten}))
            Ring(leg, extension, extension);
    }
    else
    {
        Ring(leg, ExchangePlan::Trunk, leg.exten.sliced(leg.exten.startsWith(u'9')) + '@' + ExchangePlan::Trunk);
    }
    if (leg.context == dialplan::AnswerContext)
        Answer(*leg.dialed.front());
}

void Switchboard::Ring(Leg& dialer, const QString& endpoint, const QString& dialString)
{
    Leg& leg = Create({.endpoint = endpoint, .application = "AppDial", .linkedId = dialer.linkedId, .dialer = &dialer});
    dialer.dialed.push_back(&leg);
    leg.exten = dialer.exten;
    if (endpoint == ExchangePlan::Trunk)
        leg.callerId = {dialer.exten};
    SetConnectedLine(leg, dialer.callerId);
    TellOfDial("DialBegin", leg, {{"DialString", dialString}});
    if (!m_plan.groups.contains(dialer.exten))
        SetConnectedLine(dialer, leg.callerId);
    SetState(leg, State::Ringing);
    emit Ringing(leg.name, endpoint);
}

void Switchboard::Answer(Leg& leg)
{
    if (!leg.dialer)
        return;
    Leg& dialer = *leg.dialer;
    SetState(leg, State::Up);
    leg.exten.clear();
    EndDial(leg, "ANSWER");
    CancelDials(dialer, HangupCause::AnsweredElsewhere);
    SetState(dialer, State::Up);
    Bridge(leg, dialer);
}

void Switchboard::Hangup(Leg& leg, HangupCause cause)
{
    Leg* dialer = leg.dialer;
    if (dialer)
        EndDial(leg, cause == HangupCause::Busy ? "BUSY" : "NOANSWER");
    Detach(leg);
    Destroy(leg, cause);
    if (dialer && dialer->dialed.empty())
        Destroy(*dialer, cause);
}

void Switchboard::SetHold(Leg& leg, bool held)
{
    Tell(held ? "Hold" : "Unhold", leg);
    if (leg.peer)
        Tell(held ? "MusicOnHoldStart" : "MusicOnHoldStop", *leg.peer);
}

void Switchboard::Redirect(Leg& leg, const QString& context, const QString& exten)
{
    if (leg.dialer)
        return Hangup(leg, HangupCause::Normal);
    leg.context = context;
    leg.exten = exten;
    Detach(leg);
    RunDialPlan(leg);
}

void Switchboard::Park(Leg& party, Leg& own)
{
    LeaveBridge(party);
    Redirect(own, dialplan::HoldContext, dialplan::HoldingOperator);
    Redirect(party, dialplan::HoldContext, dialplan::HeldParty);
}

void Switchboard::Bridge(Leg& first, Leg& second)
{
    const auto leftBehind = {LeaveBridge(first), LeaveBridge(second)};
    first.peer = &second;
    second.peer = &first;
    first.bridge = second.bridge = NewId();
    for (Leg* leg : {&first, &second})
        Tell("BridgeEnter", *leg, {{"BridgeUniqueid", leg->bridge}, {"BridgeType", "basic"}});
    for (Leg* leg : {&first, &second})
        SetConnectedLine(*leg, leg->peer->callerId);
    for (Leg* leg : leftBehind)
    {
        if (leg)
            Destroy(*leg, HangupCause::Normal);
    }
}

void Switchboard::BlindTransfer(Leg& leg, const QString& number)
{
    AmiMessage event{{"Event", "BlindTransfer"}, {"Result", "Success"}, {"Extension", number}};
    Describe(event, leg, "Transferer");
    Describe(event, *leg.peer, "Transferee");
    emit Event(event);
    Redirect(*leg.peer, ExchangePlan::Context, number);
}

void Switchboard::EndDial(Leg& dialed, const char* status)
{
    TellOfDial("DialEnd", dialed, {{"DialStatus", status}});
    std::erase(std::exchange(dialed.dialer, nullptr)->dialed, &dialed);
}

void Switchboard::CancelDials(Leg& leg, HangupCause cause)
{
    while (!leg.dialed.empty())
    {
        Leg& dialed = *leg.dialed.front();
        EndDial(dialed, "CANCEL");
        Destroy(dialed, cause);
    }
}

Switchboard::Leg* Switchboard::LeaveBridge(Leg& leg)
{
    Leg* peer = leg.peer;
    if (!peer)
        return nullptr;
    for (Leg* leaving : {&leg, peer})
    {
        leaving->peer = nullptr;
        Tell("BridgeLeave", *leaving, {{"BridgeUniqueid", std::exchange(leaving->bridge, {})}});
    }
    return peer;
}

void Switchboard::Detach(Leg& leg)
{
    CancelDials(leg, HangupCause::Normal);
    if (Leg* peer = LeaveBridge(leg))
        Destroy(*peer, HangupCause::Normal);
}

void Switchboard::Destroy(Leg& leg, HangupCause cause)
{
    Tell("Hangup", leg, {{"Cause", QString::number(static_cast<int>(cause))}});
    m_legs.remove_if([&](const Leg& other) { return &other == &leg; });
}

void Switchboard::SetState(Leg& leg, State state)
{
    if (std::exchange(leg.state, state) != state)
        Tell("Newstate", leg);
}

void Switchboard::SetConnectedLine(Leg& leg, const CallParty& party)
{
    if (std::exchange(leg.connected, party) != party)
        Tell("NewConnectedLine", leg);
}

void Switchboard::Tell(const char* name, const Leg& leg, Fields more)
{
    AmiMessage event = EventWith(name, more);
    Describe(event, leg);
    emit Event(event);
}

void Switchboard::TellOfDial(const char* name, const Leg& dialed, Fields more)
{
    AmiMessage event = EventWith(name, more);
    if (dialed.dialer)
        Describe(event, *dialed.dialer);
    Describe(event, dialed, "Dest");
    emit Event(event);
}

} // namespace velmora::demo
