#pragma once

#include "cti/Session.h"
#include "cti/TelegramHandler.h"
#include "platform/telephony/CallCodes.h"

#include <QTcpServer>

#include <memory>
#include <vector>

namespace velmora::test {

/// What a call event tells; by default an outside call that rings at 101.
struct CallEvent
{
    QString guid;
    CallState state = CallState::Offering;
    CallOrigin origin = CallOrigin::Inbound;
    QString ext = "101";
    QString number = "84951234567";
    QString calledNumber;
    /// "EXT 101" unless given.
    QString line;
    std::optional<DateTime> offered, connected, disconnected;
    std::vector<std::pair<QStringView, QString>> params;

    /// A new call, offered now.
    static CallEvent Ringing(const QString& ext = "101", const QString& number = "84951234567");
    /// The same call a step further, now.
    CallEvent& Connect();
    CallEvent& End();

    cti::CTelegram ToTelegram() const;
};

/// The server's end of the protocol on a loopback port, for one client at a time. It says only what the test has it
/// say, so a test can make any order of events, and it keeps what the client sends.
class ScriptedServer : private cti::CTelegramHandler
{
public:
    ScriptedServer();

    quint16 Port() const { return m_listener.serverPort(); }

    /// How it answers a login: the refusal unless that is empty, else access with this extension.
    QString refusal;
    QString assignedExt;
    bool answersLogin = true;
    seconds clockAhead{};
    /// The reply to its last login request.
    cti::CTelegram login;

    /// Each returns when the client has handled the message.
    void Send(const CallEvent& event) { Send(event.ToTelegram()); }
    void Send(cti::Code alarm, std::initializer_list<std::pair<QStringView, QString>> params);
    /// The client's requests since the last call, once all that it has sent are here.
    std::vector<cti::CTelegram> Take();
    void HangUp() { m_session.reset(); }

private:
    void Accept();
    void Send(const cti::CTelegram& alarm);
    void OnCommandRequest(const cti::CTelegram& request, cti::CTelegram& reply) override;
    void OnCommandResponse(const cti::CTelegram& response) override;
    void OnAlarmRequest(const cti::CTelegram& request, cti::CTelegram& reply) override;
    void OnAlarmResponse(const cti::CTelegram& response) override;

    QTcpServer m_listener;
    cti::ModuleRegistry m_modules;
    std::unique_ptr<cti::CSession> m_session;
    std::vector<cti::CTelegram> m_received;
    int m_acknowledged = cti::CTelegram::NoSequenceNo;
};

/// "6001 OWN_EXT=101 DIAL_NUMBER=102" for each message, with those of the named parameters that it has.
QStringList Describe(const std::vector<cti::CTelegram>& telegrams, std::initializer_list<QStringView> params = {});

} // namespace velmora::test
