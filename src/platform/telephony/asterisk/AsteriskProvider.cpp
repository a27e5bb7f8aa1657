#include "platform/telephony/asterisk/AsteriskProvider.h"

#include "common/Exception.h"
#include "common/FileLogger.h"
#include "platform/telephony/asterisk/AmiActions.h"

#include <QUuid>

namespace velmora {
namespace {

void Require(bool condition, const char* otherwise)
{
    if (!condition)
        throw VLMCommonException(otherwise);
}

/// The number without the marks that people write into one. Throws for anything that a telephone can't dial.
QString Dialable(QString number)
{
    static const QRegularExpression decoration("[ ()]");
    static const QRegularExpression keys(QRegularExpression::anchoredPattern(R"(\+?[0-9*#]{1,64})"));
    number.remove(decoration);
    Require(keys.match(number).hasMatch(), "Номер пуст или содержит недопустимые символы.");
    return number;
}

void Tell(const Refusal& refused, const QString& reason)
{
    refused ? refused(reason) : LogMessage(AsteriskLogSource, reason);
}

/// A callback for the answer to a question that a command asks first: what throws there refuses the command.
AmiConnection::Callback Refusing(const Refusal& refused, AmiConnection::Callback next)
{
    return [refused, next = std::move(next)](const AmiMessage& response) {
        try
        {
            next(response);
        }
        catch (const VLMCommonException& error)
        {
            Tell(refused, error.GetMessage());
        }
    };
}

} // namespace

AsteriskProvider::AsteriskProvider(AsteriskSettings settings, ITelephonyListener& listener)
    : m_settings(std::move(settings))
    , m_listener(listener)
{
    QObject::connect(&m_connection, &AmiConnection::LoggedIn, [this] { OnLoggedIn(); });
    QObject::connect(&m_connection, &AmiConnection::GivenUp,
                     [this](const CallMoment& lastAlive) { m_tracker.Forget(lastAlive); });
    QObject::connect(&m_connection, &AmiConnection::EventReceived, [this](const AmiMessage& event) { OnEvent(event); });
}

void AsteriskProvider::OnLoggedIn()
{
    // What was asked for before the link broke may never have reached the exchange.
    m_originating.clear();
    for (const CallId id : m_calls.Ids())
    {
        TrackedCall& call = Call(id);
        call.answering = call.resuming = call.handingOver = false;
        if (!m_channels.Find(call.channel))
            m_calls.End(call, CallCause::Failed);
    }

    // The first list is the fuller one, but a restricted account may ask only for the second.
    m_connection.Ask({{"Action", "PJSIPShowEndpoints"}});
    m_connection.Run({{"Action", "DeviceStateList"}});
    m_catchUp.ExpectChannelList(m_connection.LostAlive());
    m_connection.Run({{"Action", "CoreShowChannels"}});
}

void AsteriskProvider::OnEvent(const AmiMessage& event)
{
    const QString name = event.Get(u"Event");
    if (name == u"EndpointList")
        ReportDevice(LinePlan::DeviceOf(event.Get(u"ObjectName")), event.Get(u"DeviceState"));
    else if (name == u"DeviceStateChange")
        ReportDevice(event.Get(u"Device"), event.Get(u"State"));
    else if (name == u"OriginateResponse")
        OnOriginateResponse(event);
    m_tracker.OnEvent(event);
    m_catchUp.OnEvent(event);
}

void AsteriskProvider::CheckContext(const char* context, QStringList extensions, const Refusal& refused,
                                    const ContextCheck& then)
{
    if (extensions.isEmpty())
        return then({});
    const QString exten = extensions.takeFirst();
    m_connection.Ask(ami::CheckNumber(context, exten), Refusing(refused, [=, this](const AmiMessage& response) {
                         if (ami::IsMissing(response))
                             return then(QString("В плане набора АТС нет контекста [%1]").arg(context));
                         CheckContext(context, extensions, refused, then);
                     }));
}

void AsteriskProvider::SendIntoContext(const char* context, QStringList extensions, const Refusal& refused,
                                       std::function<void()> send)
{
    CheckContext(context, std::move(extensions), refused, [send = std::move(send)](const QString& missing) {
        if (!missing.isEmpty())
            throw VLMCommonException(missing + '.');
        send();
    });
}

void AsteriskProvider::ReportDevice(const QString& device, const QString& state)
{
    if (!device.startsWith(LinePlan::DeviceOf({})))
        return;
    const ExchangeLine line = m_settings.lines.LineOf(device);
    const QString address = line.address.isEmpty() ? device : line.address;
    const bool inService = !QStringList{"unavailable", "invalid"}.contains(state, Qt::CaseInsensitive);
    const auto reported = m_reportedAddresses.constFind(address);
    if (reported != m_reportedAddresses.cend() && (*reported || !inService))
        return;
    m_reportedAddresses.insert(address, inService);
    m_listener.OnAddress(address, inService);
}

TrackedCall& AsteriskProvider::Call(CallId id)
{
    TrackedCall* call = m_calls.Find(id);
    Require(call, "Звонок уже завершен.");
    return *call;
}

Channel& AsteriskProvider::OwnChannel(const TrackedCall& call)
{
    Channel* own = m_channels.Find(call.channel);
    Require(own, "АТС еще не выполнила предыдущую команду.");
    return *own;
}

Channel& AsteriskProvider::PartyChannel(const TrackedCall& call)
{
    Channel* party = call.IsParked() ? m_channels.Find(call.parkedParty) : m_channels.Peer(OwnChannel(call));
    Require(party, "У звонка нет единственного собеседника.");
    return *party;
}

Channel* AsteriskProvider::FindWaitingChannel(const QString& address)
{
    for (const CallId id : m_calls.Ids())
    {
        const TrackedCall& call = Call(id);
        if (call.IsParked() && call.info.address == address && !m_calls.ActiveOn(OwnChannel(call)))
            return &OwnChannel(call);
    }
    return nullptr;
}

CallId AsteriskProvider::CreateCall(const QString& address, const QString& number)
{
    const QString extension = LinePlan::ExtensionOf(address);
    Require(!extension.isEmpty(), "Набрать номер можно только с внутренней линии.");
    const QString dialable = Dialable(number);
    m_connection.RequireLogin();

    TrackedCall& call = m_calls.Add(address, CallOrigin::Outbound);
    call.dialedNumber = dialable;
    call.info.caller.number = extension;
    return call.info.id;
}

void AsteriskProvider::Connect(CallId id, Refusal refused)
{
    const auto endIfRefused = [this, id](const AmiMessage& response) {
        if (TrackedCall* refused = m_calls.Find(id); refused && !response.IsSuccess())
            m_calls.End(*refused, CallCause::Failed);
    };

    TrackedCall& call = Call(id);
    if (Channel* waiting = FindWaitingChannel(call.info.address))
    {
        // The operator's receiver is off the hook already: consult on the channel that waits.
        m_connection.Run(ami::Redirect(waiting->name, m_settings.context, call.dialedNumber), endIfRefused, refused);
        call.info.relatedId = waiting->calls.front();
        m_calls.Attach(call, *waiting);
    }
    else
    {
        m_calls.Expect(call, QUuid::createUuid().toString(QUuid::WithoutBraces));
        const auto action =
            ami::Originate(call.info.caller.number, m_settings.context, call.dialedNumber, call.channel);
        m_originating.insert(m_connection.Run(action, endIfRefused, refused), {id, refused});
    }
    m_calls.Publish(call);
}

void AsteriskProvider::OnOriginateResponse(const AmiMessage& event)
{
    const Originating originating = m_originating.take(event.Get(u"ActionID"));
    if (originating.id == 0 || event.IsSuccess())
        return;
    Tell(originating.refused, "АТС не выполнила команду Originate: телефон оператора не ответил.");
    if (TrackedCall* call = m_calls.Find(originating.id); call && !m_channels.Find(call->channel))
        m_calls.End(*call, CallCause::Failed);
}

TrackedCall& AsteriskProvider::CallToAnswer(CallId id)
{
    TrackedCall& call = Call(id);
    Require(call.info.state == CallState::Offering && OwnChannel(call).line.IsExtension(),
            "Этот звонок не ожидает ответа.");
    Require(!call.answering, "АТС еще не выполнила предыдущую команду.");
    return call;
}

void AsteriskProvider::Answer(CallId id, Refusal refused)
{
    const QString extension = OwnChannel(CallToAnswer(id)).line.extension;
    SendIntoContext(dialplan::AnswerContext, {extension}, refused, [this, id, extension, refused] {
        TrackedCall& call = CallToAnswer(id);
        RunFlagged(call, &TrackedCall::answering,
                   ami::Redirect(PartyChannel(call).name, dialplan::AnswerContext, extension), refused);
    });
}

void AsteriskProvider::Drop(CallId id, Refusal refused)
{
    TrackedCall& call = Call(id);
    const Channel& own = OwnChannel(call);
    if (call.IsParked())
    {
        m_connection.Run(ami::Hangup(PartyChannel(call).name), {}, refused);
    }
    else if (own.calls.size() > 1)
    {
        CheckContext(dialplan::HoldContext, {dialplan::HoldingOperator}, refused,
                     [this, id, refused](const QString& missing) {
                         missing.isEmpty() ? LeaveConsultation(id, refused) : EndConsultation(id, missing, refused);
                     });
    }
    else
    {
        const bool offering = call.info.state == CallState::Offering;
        m_connection.Run(ami::Hangup(own.name, offering ? ami::HangupCause::Rejected : ami::HangupCause::Normal), {},
                         refused);
    }
}

void AsteriskProvider::LeaveConsultation(CallId id, const Refusal& refused)
{
    // The channel must live on for the calls that are parked; leaving the consultation hangs up its other end.
    const Channel& own = OwnChannel(Call(id));
    if (own.calls.size() == 1)
        return Drop(id, refused); // The held call has ended meanwhile.
    m_connection.Run(
        ami::Redirect(own.name, dialplan::HoldContext, dialplan::HoldingOperator),
        [this, id](const AmiMessage& response) {
            if (TrackedCall* left = m_calls.Find(id); left && response.IsSuccess())
                m_calls.End(*left, left->IsAnswered() ? CallCause::Normal : CallCause::Cancelled);
        },
        refused);
}

void AsteriskProvider::EndConsultation(CallId id, const QString& missing, const Refusal& refused)
{
    // The operator's channel, sent where there is nothing, would be hung up, and the held party with it. Once the other
    // end has gone, the operator's channel either waits on or ends, and then the held party rings the operator again.
    m_connection.Run(ami::Hangup(PartyChannel(Call(id)).name), {}, refused);
    Tell(refused, missing + ": завершена только консультация, удержанный собеседник остается на линии.");
}

const TrackedCall& AsteriskProvider::CallToHold(CallId id)
{
    const TrackedCall& call = Call(id);
    Require(call.info.state == CallState::Connected && !OwnChannel(call).bridge.isEmpty(),
            "Удержать можно только идущий разговор.");
    return call;
}

void AsteriskProvider::Hold(CallId id, Refusal refused)
{
    CallToHold(id);
    SendIntoContext(dialplan::HoldContext, {dialplan::HeldParty, dialplan::HoldingOperator}, refused,
                    [this, id, refused] {
                        const TrackedCall& call = CallToHold(id);
                        m_connection.Run(ami::Park(PartyChannel(call).name, OwnChannel(call).name), {}, refused);
                    });
}

void AsteriskProvider::Unhold(CallId id, Refusal refused)
{
    TrackedCall& call = Call(id);
    const Channel& own = OwnChannel(call);
    Require(call.IsParked(), "Звонок удерживает сам телефон: снять его с удержания можно только на телефоне.");
    Require(!m_calls.ActiveOn(own), "Сначала завершите или поставьте на удержание другой разговор.");
    // A second Bridge for the same pair would drop them both.
    Require(!call.resuming && own.bridge.isEmpty(), "АТС еще не выполнила предыдущую команду.");
    RunFlagged(call, &TrackedCall::resuming, ami::Bridge(own.name, PartyChannel(call).name), std::move(refused));
}

void AsteriskProvider::BlindTransfer(CallId id, const QString& number, Refusal refused)
{
    Require(Call(id).info.state != CallState::InProgress, "Нельзя перевести звонок, на который еще не ответили.");
    // The exchange reports success for a number that it does not know, and hangs up on the caller.
    const QString target = Dialable(number);
    m_connection.Ask(ami::CheckNumber(m_settings.context, target),
                     Refusing(refused, [this, id, target, refused](const AmiMessage& response) {
                         if (ami::IsMissing(response))
                             throw VLMCommonException(
                                 QString("Звонок не переведен: АТС не знает номера %1.").arg(target));
                         SendOn(id, target, refused);
                     }));
}

void AsteriskProvider::SendOn(CallId id, const QString& number, const Refusal& refused)
{
    TrackedCall& call = Call(id);
    const Channel& own = OwnChannel(call);
    if (!call.IsParked() && !own.bridge.isEmpty())
    {
        m_connection.Run(ami::BlindTransfer(own.name, m_settings.context, number), {}, refused);
        return;
    }
    Channel& party = PartyChannel(call);
    if (call.IsParked())
        party.handover = {CallReason::Transfer, {own.line.extension, own.callerId.name}, id};
    m_connection.Run(
        ami::Redirect(party.name, m_settings.context, number),
        [this, id](const AmiMessage& response) {
            if (TrackedCall* sent = m_calls.Find(id); sent && sent->IsParked() && response.IsSuccess())
                m_tracker.ReleaseParked(*sent);
        },
        refused);
}

void AsteriskProvider::Join(CallId heldId, CallId connectedId, Refusal refused)
{
    TrackedCall& held = Call(heldId);
    const Channel& first = PartyChannel(held);
    const Channel& second = PartyChannel(Call(connectedId));
    const bool areTogether = !first.bridge.isEmpty() && first.bridge == second.bridge;
    Require(!held.handingOver && !areTogether, "Эти собеседники уже соединяются.");
    RunFlagged(held, &TrackedCall::handingOver, ami::Bridge(first.name, second.name), std::move(refused));
}

void AsteriskProvider::RunFlagged(TrackedCall& call, bool TrackedCall::*flag, AmiMessage action, Refusal refused)
{
    m_connection.Run(
        std::move(action),
        [this, id = call.info.id, flag](const AmiMessage& response) {
            if (TrackedCall* failed = m_calls.Find(id); failed && !response.IsSuccess())
                failed->*flag = false;
        },
        std::move(refused));
    call.*flag = true;
}

} // namespace velmora
