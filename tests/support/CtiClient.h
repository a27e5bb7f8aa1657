#pragma once

#include "cti/Session.h"
#include "cti/TelegramHandler.h"
#include "support/Support.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace velmora::test {

/// A bare client of the telephony server: it answers the login request and hands over whatever else arrives.
class CtiClient
{
public:
    using Params = std::initializer_list<std::pair<QStringView, QString>>;

    CtiClient(quint16 port, QString login, QString password)
        : m_login(std::move(login))
        , m_password(std::move(password))
    {
        m_modules.RegisterTelegramHandler(m_link);
        m_modules.RegisterTelegramHandler(m_view);
        m_session.Open(cti::DefaultServerHost, port);
    }

    /// Sends a command, or an alarm, and waits for its reply; the empty message when none comes.
    cti::CTelegram Ask(cti::Code code, Params params = {})
    {
        const bool isAlarm = code == cti::Code::CallComment || code == cti::Code::WorkCallClosed;
        const auto make = isAlarm ? cti::CTelegram::Alarm : cti::CTelegram::Command;
        cti::CTelegram request = make(code, cti::Module::CallCentre, cti::Module::Manager);
        for (const auto& [name, value] : params)
            request.SetParam(name, value);
        m_session.Post(request);
        const cti::Kind replyKind = isAlarm ? cti::Kind::AlarmResponse : cti::Kind::CommandResponse;
        return Await([&](const cti::CTelegram& telegram) {
            return telegram.GetKind() == replyKind && telegram.GetSequenceNo() == request.GetSequenceNo();
        });
    }

    /// The first message with this code and these parameters that has not been awaited yet; the empty message when
    /// none comes.
    cti::CTelegram Await(cti::Code code, Params params = {})
    {
        return Await([&](const cti::CTelegram& telegram) {
            return telegram.GetCode() == code && std::ranges::all_of(params, [&](const auto& param) {
                       return telegram.GetParam(param.first) == param.second;
                   });
        });
    }

    /// What has arrived and has not been awaited.
    std::vector<cti::CTelegram> received;
    /// When set, it gets the messages in place of `received`.
    std::function<void(const cti::CTelegram&)> onMessage;

    cti::CSession& Session() { return m_session; }

private:
    struct Module : cti::CTelegramHandler
    {
        Module(cti::Module id, CtiClient& owner)
            : CTelegramHandler(id)
            , client(owner)
        {}

        void OnAlarmRequest(const cti::CTelegram& request, cti::CTelegram&) override { client.Take(request); }
        void OnAlarmResponse(const cti::CTelegram& response) override { client.Take(response); }
        void OnCommandResponse(const cti::CTelegram& response) override { client.Take(response); }
        void OnCommandRequest(const cti::CTelegram& request, cti::CTelegram& reply) override
        {
            if (request.GetCode() != cti::Code::LoginRequest)
                return client.Take(request);
            reply.SetParam(cti::param::Login, client.m_login);
            reply.SetParam(cti::param::Password, client.m_password);
        }

        CtiClient& client;
    };

    void Take(const cti::CTelegram& telegram) { onMessage ? onMessage(telegram) : received.push_back(telegram); }

    cti::CTelegram Await(const std::function<bool(const cti::CTelegram&)>& matches)
    {
        if (!WaitUntil([&] { return std::ranges::any_of(received, matches); }))
            return {};
        const auto found = std::ranges::find_if(received, matches);
        cti::CTelegram telegram = *found;
        received.erase(found);
        return telegram;
    }

    QString m_login;
    QString m_password;
    Module m_link{cti::Module::Manager, *this};
    Module m_view{cti::Module::CallCentre, *this};
    cti::ModuleRegistry m_modules;
    cti::CSession m_session{m_modules};
};

} // namespace velmora::test
