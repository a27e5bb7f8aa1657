#include "platform/telephony/asterisk/CallTracker.h"

#include "platform/telephony/asterisk/AmiActions.h"
#include "platform/telephony/asterisk/AmiConnection.h"
#include "platform/telephony/asterisk/AmiEvents.h"

namespace velmora {
namespace {

using namespace ami;

/// `number` without its access code, when the trunk shows what that was.
QString AsSentOutside(const QString& number, const Channel* far)
{
    return far && !far->sentNumber.isEmpty() && number.endsWith(far->sentNumber) ? far->sentNumber : number;
}

CallParty OwnParty(const Channel& channel)
{
    return {channel.line.IsExtension() ? channel.line.extension : channel.callerId.number, channel.callerId.name};
}

} // namespace

CallTracker::CallTracker(const AsteriskSettings& settings, AmiConnection& connection, ChannelTable& channels,
                         CallTable& calls)
    : m_settings(settings)
    , m_connection(connection)
    , m_channels(channels)
    , m_calls(calls)
{}

void CallTracker::OnEvent(const AmiMessage& event)
{
    static const QHash<QString, void (CallTracker::*)(const AmiMessage&)> handlers = {
        {"Newchannel", &CallTracker::OnNewChannel},
        {"Newstate", &CallTracker::OnNewState},
        {"NewConnectedLine", &CallTracker::OnNewConnectedLine},
        {"DialBegin", &CallTracker::OnDialBegin},
        {"DialEnd", &CallTracker::OnDialEnd},
        {"BridgeEnter", &CallTracker::OnBridgeEnter},
        {"BridgeLeave", &CallTracker::OnBridgeLeave},
        {"Hold", &CallTracker::OnHold},
        {"Unhold", &CallTracker::OnUnhold},
        {"MusicOnHoldStart", &CallTracker::OnMusicOnHold},
        {"BlindTransfer", &CallTracker::OnBlindTransfer},
        {"Hangup", &CallTracker::OnHangup},
    };
    if (const auto handler = handlers.value(event.Get(u"Event")))
        (this->*handler)(event);
}

Channel* CallTracker::ChannelOf(const AmiMessage& event, QStringView role)
{
    return m_channels.Find(event.Get(role, u"Uniqueid"));
}

TrackedCall* CallTracker::ActiveCallOf(const AmiMessage& event)
{
    const Channel* channel = ChannelOf(event);
    return channel ? m_calls.ActiveOn(*channel) : nullptr;
}

// How calls begin.

Channel& CallTracker::AddChannel(const AmiMessage& event)
{
    Channel& channel = m_channels.Add(event.Get(u"Uniqueid"), event.Get(u"Channel"), m_settings.lines);
    channel.callerId = {event.Get(u"CallerIDNum"), event.Get(u"CallerIDName")};
    if (const QString exten = event.Get(u"Exten"); IsNumber(exten))
        channel.exten = exten;
    if (TrackedCall* call = m_calls.ExpectedOn(channel.id))
    {
        channel.originated = true;
        m_calls.Attach(*call, channel);
    }
    return channel;
}

TrackedCall& CallTracker::AddCall(Channel& channel, CallOrigin origin)
{
    TrackedCall& call = m_calls.Add(channel.line.address, origin);
    if (!channel.calls.empty())
        call.info.relatedId = channel.calls.front();
    if (channel.line.IsTrunk())
        call.info.trunk = channel.line.trunk;
    m_calls.Attach(call, channel);
    return call;
}

void CallTracker::OnNewChannel(const AmiMessage& event)
{
    if (ChannelOf(event) || event.Get(u"Uniqueid").isEmpty())
        return;
    Channel& channel = AddChannel(event);
    if (IsIn(event, ChannelState::Ring) && channel.calls.empty())
        BeginDialingCall(channel);
}

void CallTracker::BeginDialingCall(Channel& channel)
{
    if (channel.line.address.isEmpty())
        return;
    TrackedCall& call = AddCall(channel, channel.line.IsTrunk() ? CallOrigin::External : CallOrigin::Outbound);
    call.dialedNumber = channel.exten;
    call.info.caller = OwnParty(channel);
    call.info.called.number = AsSentOutside(channel.exten, m_channels.FarEnd(channel));
    FollowFarEnd(call, channel);
    m_calls.Publish(call);
}

void CallTracker::BeginRingingCall(Channel& channel, const CallParty& caller)
{
    if (channel.line.address.isEmpty())
        return;
    TrackedCall& call = AddCall(channel, channel.line.IsTrunk() ? CallOrigin::Outbound : CallOrigin::External);
    const Channel* far = m_channels.FarEnd(channel);
    if (channel.line.IsTrunk())
    {
        call.info.caller = far ? OwnParty(*far) : caller;
        call.info.called.number = channel.sentNumber;
    }
    else
    {
        // The number that the caller dialled tells a call to a group from a direct one.
        const bool showsNumber =
            far && !far->exten.isEmpty() && (far->id == channel.dialer || !far->line.IsExtension());
        call.info.caller = {AsSentOutside(caller.number, far), caller.name};
        call.info.called = {showsNumber ? far->exten : channel.line.extension, channel.callerId.name};
    }
    if (far && far->handover)
    {
        call.info.reason = far->handover->reason;
        call.info.redirecting = far->handover->from;
        call.info.relatedId = far->handover->call;
    }
    FollowFarEnd(call, channel);
    m_calls.Publish(call);
}

void CallTracker::OnDialBegin(const AmiMessage& event)
{
    Channel* dialer = ChannelOf(event);
    Channel* dialed = ChannelOf(event, Dest);
    if (!dialed)
        return;
    if (dialed->line.IsTrunk())
        dialed->sentNumber = NumberInDialString(event.Get(u"DialString"));
    if (event.Get(u"Channel").isEmpty() && dialed->line.IsExtension())
    {
        dialed->originated = true;
        if (dialed->calls.empty())
            BeginDialingCall(*dialed);
        return;
    }

    if (dialer)
    {
        dialed->dialer = dialer->id;
        dialer->dialed = dialed->id;
        dialer->dialer.clear();
        dialer->dialStatus.clear();
        if (const QString exten = event.Get(u"Exten"); IsNumber(exten))
            dialer->exten = exten;
        NoteDialing(*dialer, *dialed);

        TrackedCall* waiting = m_calls.Find(dialer->waitingCall);
        if (waiting && waiting->IsParked())
        {
            ReleaseParked(*waiting);
        }
        else if (waiting && waiting->info.address == dialed->line.address)
        {
            dialer->waitingCall = 0;
            waiting->answering = false;
            m_calls.Attach(*waiting, *dialed);
        }
    }
    if (dialed->calls.empty())
        BeginRingingCall(*dialed, ConnectedLine(event, Dest));
}

void CallTracker::NoteDialing(Channel& dialer, const Channel& dialed)
{
    if (!dialer.line.IsExtension())
        return;
    TrackedCall* call = m_calls.ActiveOn(dialer);
    if (!call)
        return BeginDialingCall(dialer);
    if (call->info.origin != CallOrigin::Outbound || !call->farEnd.isEmpty())
        return;

    if (call->dialedNumber.isEmpty())
        call->info.called.number = call->dialedNumber = dialer.exten;
    const QString number = AsSentOutside(call->dialedNumber, &dialed);
    if (number == dialed.sentNumber || dialed.line.IsExtension())
        call->info.called.number = number;
    FollowFarEnd(*call, dialer);
    m_calls.Publish(*call);
}

// How they go on.

void CallTracker::OnDialEnd(const AmiMessage& event)
{
    Channel* dialer = ChannelOf(event);
    Channel* dialed = ChannelOf(event, Dest);
    if (!dialed)
        return;
    dialed->dialStatus = event.Get(u"DialStatus");
    if (!dialer)
        return;
    dialer->dialStatus = dialed->dialStatus;
    if (dialed->dialStatus == u"ANSWER")
    {
        dialer->dialed = dialed->id;
        SetConnected(*dialed);
        return SetConnected(*dialer);
    }

    TrackedCall* call = m_calls.ActiveOn(*dialed);
    if (!call || !dialed->line.IsExtension() || dialed->dialStatus != u"CANCEL")
        return;
    const QString exten = event.Get(u"Exten");
    if (IsAt(event, dialplan::AnswerContext, dialed->line.extension))
        call->answering = true;
    else if (IsNumber(exten) && exten != dialer->exten && event.Get(u"Context") != dialplan::AnswerContext)
        dialer->handover = {CallReason::Redirect, OwnParty(*dialed), call->info.id};
}

void CallTracker::OnNewState(const AmiMessage& event)
{
    // A telephone that was rung in order to dial is up before the other party has even been called.
    if (Channel* channel = ChannelOf(event); channel && !channel->originated && IsIn(event, ChannelState::Up))
        SetConnected(*channel);
}

void CallTracker::SetConnected(Channel& channel)
{
    TrackedCall* call = m_calls.ActiveOn(channel);
    if (!call || call->info.state == CallState::OnHold)
        return;
    FollowFarEnd(*call, channel);
    if (!call->IsAnswered())
    {
        call->answering = false;
        call->info.state = CallState::Connected;
        call->info.connected = IsIncoming(call->info.origin) ? call->info.caller : call->info.called;
    }
    m_calls.Publish(*call);
}

/// Takes an extension's trunk and origin from who is at the other end now.
void CallTracker::FollowFarEnd(TrackedCall& call, const Channel& channel)
{
    const Channel* far = m_channels.FarEnd(channel);
    if (!far || far->id == call.farEnd || !channel.line.IsExtension())
        return;
    const bool replacesAnother = !std::exchange(call.farEnd, far->id).isEmpty() && call.IsAnswered();
    const bool incoming = IsIncoming(call.info.origin);
    if (incoming)
        call.info.origin = far->line.IsExtension() ? CallOrigin::Internal : CallOrigin::External;
    if (incoming || !replacesAnother)
        call.info.trunk = far->line.IsTrunk() ? far->line.trunk : CallInfo::NoTrunk;
    if (!replacesAnother)
        return;

    const CallParty party = far->sentNumber.isEmpty() ? OwnParty(*far) : CallParty{far->sentNumber};
    call.info.connected = party;
    if (incoming && party.number != call.info.caller.number)
    {
        call.info.reason = CallReason::Transfer;
        call.info.redirecting = std::exchange(call.info.caller, party);
    }
}

void CallTracker::OnNewConnectedLine(const AmiMessage& event)
{
    const Channel* channel = ChannelOf(event);
    TrackedCall* call = ActiveCallOf(event);
    // While a telephone holds its call, its channel may be consulting somebody else.
    if (!call || call->info.state == CallState::OnHold || ConnectedLine(event).number.isEmpty())
        return;
    FollowFarEnd(*call, *channel);

    CallParty party = ConnectedLine(event);
    party.number = AsSentOutside(party.number, m_channels.FarEnd(*channel));
    const bool incoming = IsIncoming(call->info.origin);
    if (channel->line.IsTrunk())
    {
        (incoming ? call->info.called : call->info.caller) = party;
    }
    else
    {
        if (incoming)
            call->info.caller = party;
        else if (party.number == call->info.called.number)
            call->info.called = party;
        if (call->IsAnswered() && !call->info.connected.number.isEmpty())
            call->info.connected = party;
    }
    m_calls.Publish(*call);
}

void CallTracker::OnBridgeEnter(const AmiMessage& event)
{
    // Callers who wait in one parking lot do not talk to each other.
    if (Channel* channel = ChannelOf(event); channel && event.Get(u"BridgeType") != u"holding")
    {
        m_channels.EnterBridge(*channel, event.Get(u"BridgeUniqueid"));
        OnBridgeChanged(channel->bridge);
    }
}

void CallTracker::OnBridgeLeave(const AmiMessage& event)
{
    const QString bridge = event.Get(u"BridgeUniqueid");
    if (Channel* channel = ChannelOf(event); channel && channel->bridge == bridge)
    {
        m_channels.LeaveBridge(*channel);
        OnBridgeChanged(bridge);
    }
}

void CallTracker::OnBridgeChanged(const QString& bridge)
{
    const auto pair = m_channels.PairIn(bridge);
    if (!pair)
        return;
    const auto sides = {*pair, std::pair{pair->second, pair->first}};
    for (const auto& [party, other] : sides)
    {
        party->lastPeer = other->id;
        party->handover.reset();
        TrackedCall* parked = m_calls.Find(party->waitingCall);
        if (!parked || !parked->IsParked())
            continue;
        if (parked->channel != other->id)
        {
            ReleaseParked(*parked);
            continue;
        }
        if (TrackedCall* consultation = m_calls.ActiveOn(*other))
            m_calls.End(*consultation, CallCause::Normal);
        party->waitingCall = 0;
        parked->parkedParty.clear();
        parked->resuming = false;
        parked->info.state = CallState::Connected;
    }
    for (const auto& [channel, other] : sides)
        SetConnected(*channel);
}

void CallTracker::OnHold(const AmiMessage& event)
{
    if (TrackedCall* call = ActiveCallOf(event); call && call->info.state == CallState::Connected)
    {
        call->info.state = CallState::OnHold;
        m_calls.Publish(*call);
    }
}

void CallTracker::OnUnhold(const AmiMessage& event)
{
    if (TrackedCall* call = ActiveCallOf(event); call && call->info.state == CallState::OnHold)
    {
        call->info.state = CallState::Connected;
        m_calls.Publish(*call);
    }
}

/// Parking sends no "Hold". The place in the dial plan alone proves nothing, as a resumed call still shows it.
void CallTracker::OnMusicOnHold(const AmiMessage& event)
{
    Channel* party = ChannelOf(event);
    if (!party || !party->bridge.isEmpty() || !IsAt(event, dialplan::HoldContext, dialplan::HeldParty))
        return;
    if (Channel* own = m_channels.Find(party->lastPeer))
        MarkParked(*party, *own);
    else
        m_connection.Run(Hangup(party->name));
}

void CallTracker::MarkParked(Channel& party, Channel& own)
{
    TrackedCall* call = m_calls.ActiveOn(own);
    if (!call || m_calls.Find(party.waitingCall))
        return;
    party.waitingCall = call->info.id;
    call->parkedParty = party.id;
    call->info.state = CallState::OnHold;
    m_calls.Publish(*call);
}

void CallTracker::OnBlindTransfer(const AmiMessage& event)
{
    const Channel* from = ChannelOf(event, u"Transferer");
    Channel* party = ChannelOf(event, u"Transferee");
    if (!from || !party || event.Get(u"Result") != u"Success")
        return;
    const TrackedCall* call = m_calls.ActiveOn(*from);
    party->handover = {CallReason::Transfer, OwnParty(*from), call ? call->info.id : 0};
}

// How they end.

void CallTracker::OnHangup(const AmiMessage& event)
{
    if (Channel* channel = ChannelOf(event))
        EndChannel(*channel, event.Get(u"Cause").toInt());
}

void CallTracker::EndChannel(Channel& channel, int cause, std::optional<CallMoment> at)
{
    const Channel ended = channel;
    const bool wasConsulting = m_calls.ActiveOn(channel) != nullptr;
    m_channels.Remove(channel);

    for (const CallId id : ended.calls)
    {
        TrackedCall& call = *m_calls.Find(id);
        if (Channel* dialer = m_channels.Find(ended.dialer); dialer && call.answering)
        {
            m_calls.Detach(call);
            dialer->waitingCall = id;
            continue;
        }
        const Channel* party = m_channels.Find(call.parkedParty);
        const bool stranded = party && party->bridge.isEmpty() && !call.handingOver;
        m_calls.End(call, call.IsAnswered() ? CallCause::Normal : WhyUnanswered(ended.dialStatus, cause), at);
        // A consultation that ends takes the operator's channel with it; the party then rings the operator again.
        if (stranded)
        {
            m_connection.Run(wasConsulting ? Redirect(party->name, m_settings.context, ended.line.extension)
                                           : Hangup(party->name));
        }
    }

    if (TrackedCall* waiting = m_calls.Find(ended.waitingCall))
        waiting->IsParked() ? ReleaseParked(*waiting) : m_calls.End(*waiting, CallCause::Cancelled, at);
}

void CallTracker::ReleaseParked(TrackedCall& call)
{
    const Channel* own = m_channels.Find(call.channel);
    m_calls.End(call, CallCause::Normal);
    if (own && own->calls.empty())
        m_connection.Run(Hangup(own->name));
}

void CallTracker::Forget(const CallMoment& lastAlive)
{
    for (const CallId id : m_calls.Ids())
        m_calls.End(*m_calls.Find(id), CallCause::Failed, lastAlive);
    m_channels = {};
}

} // namespace velmora
