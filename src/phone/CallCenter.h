#pragma once

#include "cti/TelegramHandler.h"
#include "phone/CtiCallList.h"
#include "phone/CtiLine.h"

#include <QObject>

namespace velmora::phone {

class ClientSettings;
class CServerConnectionManager;

/// What the operator dials or transfers to.
struct DialTarget
{
    QString number;
    /// An extension: the server puts no access code before it.
    bool internal = false;
};

/// The operator's telephone without its windows: every call message of the server arrives here, and every command
/// leaves from here. A command for a null call sends nothing; the outcome of a command shows in later events.
///
/// The signals come from inside the handling of a message, so a receiver must not wait for the user.
class CallCenter : public QObject, private cti::CTelegramHandler
{
    Q_OBJECT

public:
    /// Registers the own extension with the server, now and after every later login.
    CallCenter(ClientSettings& settings, CServerConnectionManager& link);
    ~CallCenter() override;

    ClientSettings& Settings() const { return m_settings; }

    /// The calls of the own extension, and of the work group when the operator asked to be told of them.
    const CCtiCallList& MyCalls() const { return m_myCalls; }
    /// Ended outside calls to the work group on which nobody has written a note yet.
    const CCtiCallList& GroupCalls() const { return m_groupCalls; }
    const CCtiLineList& Lines() const { return m_lines; }
    /// The call that commands act on: an own one before a colleague's. Null when all have ended.
    CallPtr GetCurrentCall() const;
    bool IsOwnExt(const CCtiCall& call) const;
    /// Lets go of the calls that ended a while ago.
    void RemoveEndedCalls();

    void SendDial(const DialTarget& target, const QString& workCallGuid = {});
    void Redial(const CCtiCall& call);
    /// Calls back, and thereby takes, a call to the work group.
    void RedialGroupCall(const CCtiCall& call);
    void SendAnswer(const CallPtr& call);
    void SendDrop(const CallPtr& call);
    /// Resumes a call that is on hold.
    void SendHold(const CallPtr& call);
    /// Frees the line for a new call.
    void HoldConnectedCall();
    /// With two live calls on the own line a transfer joins them and needs no target.
    bool CanJoinCalls() const;
    void SendTransfer(const CallPtr& call, const DialTarget& target = {});

    /// Has the server store the call's comment. Throws when it would be lost: too long, or the link is down.
    void SendCallNote(const CCtiCall& call);
    /// Takes the call off the work-group list of every client.
    void SendProcessed(const CCtiCall& call);

signals:
    /// The first event of an incoming call of `MyCalls`.
    void IncomingCall(const velmora::phone::CallPtr& call);
    void OwnCallEnded(const velmora::phone::CallPtr& call);
    /// Somebody's extension is connected to this number.
    void CallConnected(const QString& guid, const QString& dialNumber);
    /// A call of `MyCalls` will get no more events, as the link was down; if it goes on, it comes anew.
    void CallForgotten(const velmora::phone::CallPtr& call);
    void LinesAdded();

private:
    void OnAlarmRequest(const cti::CTelegram& request, cti::CTelegram& reply) override;
    void OnCommandResponse(const cti::CTelegram& response) override;
    void OnCallEvent(const cti::CTelegram& event);
    void OnGroupCallEnded(const cti::CTelegram& event);
    void OnWorkCallTaken(const cti::CTelegram& alarm);
    void OnWorkCallClosed(const cti::CTelegram& alarm);
    void OnTimeSyncReply(const cti::CTelegram& reply);
    void OnLoggedOn();

    std::vector<CallPtr> LiveOwnCalls() const;
    void SendRegisterExt();
    cti::CTelegram LineCommand(cti::Code code) const;
    void SendCallCommand(cti::Code code, const CallPtr& call);

    ClientSettings& m_settings;
    CServerConnectionManager& m_link;
    CCtiCallList m_myCalls;
    CCtiCallList m_groupCalls;
    CCtiLineList m_lines;
};

} // namespace velmora::phone
