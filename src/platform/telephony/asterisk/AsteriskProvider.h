#pragma once

#include "platform/telephony/Telephony.h"
#include "platform/telephony/asterisk/AmiConnection.h"
#include "platform/telephony/asterisk/CallTracker.h"
#include "platform/telephony/asterisk/CatchUp.h"

namespace velmora {

/// Telephony through the manager interface of an Asterisk exchange. It connects, and reconnects, by itself. A command
/// without a `Refusal` has its refusals logged.
class AsteriskProvider : public ITelephony
{
public:
    /// The listener must outlive the provider; it hears nothing before the event loop runs.
    AsteriskProvider(AsteriskSettings settings, ITelephonyListener& listener);

    CallId CreateCall(const QString& address, const QString& number) override;
    void Connect(CallId id, Refusal refused) override;
    void Answer(CallId id, Refusal refused) override;
    void Drop(CallId id, Refusal refused) override;
    void Hold(CallId id, Refusal refused) override;
    void Unhold(CallId id, Refusal refused) override;
    void BlindTransfer(CallId id, const QString& number, Refusal refused) override;
    void Join(CallId heldId, CallId connectedId, Refusal refused) override;

private:
    void OnLoggedIn();
    void OnEvent(const AmiMessage& event);
    void OnOriginateResponse(const AmiMessage& event);
    void ReportDevice(const QString& device, const QString& state);
    /// Of a check of our context: empty when the dial plan has every extension, else the text that says it lacks one.
    using ContextCheck = std::function<void(const QString& missing)>;

    /// Asks the exchange whether its dial plan has each of the extensions of our context, before a command puts a
    /// channel there: one that is sent where there is none is hung up. The administrator may have changed the dial
    /// plan at any time, and the exchange does not tell.
    void CheckContext(const char* context, QStringList extensions, const Refusal& refused, const ContextCheck& then);
    /// Sends the command once the check has passed, and else refuses it.
    void SendIntoContext(const char* context, QStringList extensions, const Refusal& refused,
                         std::function<void()> send);

    /// Each throws when there is none.
    TrackedCall& Call(CallId id);
    Channel& OwnChannel(const TrackedCall& call);
    Channel& PartyChannel(const TrackedCall& call);
    /// Each throws unless the call can be answered, or held, now.
    TrackedCall& CallToAnswer(CallId id);
    const TrackedCall& CallToHold(CallId id);

    /// A channel of the line that only waits for its parked calls.
    Channel* FindWaitingChannel(const QString& address);
    void SendOn(CallId id, const QString& number, const Refusal& refused);
    /// The operator leaves a consultation while a call is parked: the operator's channel goes back to waiting.
    void LeaveConsultation(CallId id, const Refusal& refused);
    /// The same without the context to wait in: only the other end is let go.
    void EndConsultation(CallId id, const QString& missing, const Refusal& refused);
    /// Runs a command with a flag of the call raised, and lowers it when the exchange refuses.
    void RunFlagged(TrackedCall& call, bool TrackedCall::*flag, AmiMessage action, Refusal refused);

    AsteriskSettings m_settings;
    ITelephonyListener& m_listener;
    AmiConnection m_connection{m_settings};
    ChannelTable m_channels;
    CallTable m_calls{m_channels, m_listener};
    CallTracker m_tracker{m_settings, m_connection, m_channels, m_calls};
    CatchUp m_catchUp{m_channels, m_tracker};
    /// Whether each address was in service when the listener last heard of it.
    QHash<QString, bool> m_reportedAddresses;
    struct Originating
    {
        CallId id = 0;
        Refusal refused;
    };
    /// By ActionID.
    QHash<QString, Originating> m_originating;
};

} // namespace velmora
