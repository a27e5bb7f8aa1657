#include "cti/Session.h"

#include "cti/TelegramHandler.h"
#include "support/Printers.h"
#include "support/Support.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace velmora::cti {
namespace {

using test::WaitUntil;
using testing::ElementsAre;

/// A session, and a raw socket as its peer.
class Session : public testing::Test, public CTelegramHandler
{
protected:
    Session()
        : CTelegramHandler(Module::Manager)
    {
        modules.RegisterTelegramHandler(*this);
        QObject::connect(&session, &CSession::Closed, [this](const QString& reason) { closeReason = reason; });
        QTcpServer server;
        server.listen(QHostAddress::LocalHost);
        peer.connectToHost(QHostAddress::LocalHost, server.serverPort());
        EXPECT_TRUE(WaitUntil([&] { return server.hasPendingConnections(); }));
        session.Open(std::unique_ptr<QTcpSocket>(server.nextPendingConnection()));
    }

    void OnCommandRequest(const CTelegram& request, CTelegram&) override
    {
        handled.push_back(request.GetCode());
        EXPECT_EQ(request.GetParamInt(param::SessionId), session.GetId());
        if (request.GetCode() == Code::RegisterExtension)
            session.Suspend();
    }

    void Send(Code code, Module receiver = Module::Manager)
    {
        CTelegram request = CTelegram::Command(code, Module::CallCentre, receiver);
        request.SetParamInt(param::SessionId, 9999);
        peer.write(*CSimpleXmlProtocol::Encode(request));
    }

    std::vector<CTelegram> Receive(std::size_t count)
    {
        std::vector<CTelegram> received;
        EXPECT_TRUE(WaitUntil([&] {
            protocol.Decode(peer.readAll(), received);
            return received.size() >= count;
        }));
        received.resize(count);
        return received;
    }

    ModuleRegistry modules;
    std::optional<QString> closeReason;
    CSession session{modules};
    QTcpSocket peer;
    CSimpleXmlProtocol protocol;
    std::vector<Code> handled;
};

TEST_F(Session, AnswersEveryRequestEvenForAnUnknownModule)
{
    Send(Code::TimeSync);
    Send(Code::Dial, Module(77));

    const auto replies = Receive(2);
    EXPECT_EQ(replies[0].GetKind(), Kind::CommandResponse);
    EXPECT_EQ(replies[0].GetParam(param::CommandResult), "0");
    EXPECT_EQ(replies[0].GetParam(param::ReceiverModuleId), "306");
    EXPECT_EQ(replies[1].GetParam(param::CommandResult), "1");
    EXPECT_TRUE(replies[1].GetParam(param::ErrorMessage).endsWith("(#77)."));
}

TEST_F(Session, KeepsTheOrderAroundAHandlerThatFinishesLater)
{
    Send(Code::RegisterExtension);
    Send(Code::TimeSync);
    ASSERT_TRUE(WaitUntil([&] { return !handled.empty(); }));
    session.Post(CTelegram::Alarm(Code::LineList, Module::Manager, Module::CallCentre));
    EXPECT_THAT(handled, ElementsAre(Code::RegisterExtension));
    session.Resume();

    std::vector<Code> codes;
    for (const CTelegram& telegram : Receive(3))
        codes.push_back(telegram.GetCode());
    EXPECT_THAT(codes, ElementsAre(Code::LineList, Code::RegisterExtension, Code::TimeSync));
}

TEST_F(Session, AnInternalRequestAndItsReplyStayInTheProcess)
{
    CTelegram request = CTelegram::Command(Code::Dial, Module::Manager, Module::Manager);
    request.SetDirection(Direction::Internal);
    request.SetParamInt(param::SessionId, session.GetId());
    session.Post(request);
    Send(Code::TimeSync);

    EXPECT_EQ(Receive(1)[0].GetCode(), Code::TimeSync);
    EXPECT_THAT(handled, ElementsAre(Code::Dial, Code::TimeSync));
}

TEST_F(Session, HandlesWhatCameBeforeThePeerLeft)
{
    Send(Code::Dial);
    peer.disconnectFromHost();
    ASSERT_TRUE(WaitUntil([&] { return closeReason.has_value(); }));
    EXPECT_THAT(handled, ElementsAre(Code::Dial));
}

TEST_F(Session, SurvivesOneBrokenMessageButNotAStreamOfThem)
{
    peer.write("<CommandRequest></CommandRequest><Broken>");
    Receive(1);
    Send(Code::TimeSync);
    EXPECT_EQ(Receive(1)[0].GetCode(), Code::TimeSync);

    peer.write(QByteArray(40'000, '\x01'));
    EXPECT_TRUE(WaitUntil([&] { return closeReason.has_value(); }));
}

TEST_F(Session, DisconnectsAPeerThatDoesNotRead)
{
    CTelegram alarm = CTelegram::Alarm(Code::CallEvent, Module::Manager, Module::CallCentre);
    alarm.SetParam(param::UserComment, QString(4000, u'x'));
    for (std::size_t sent = 0; session.IsOpen(); ++sent)
    {
        ASSERT_LT(sent, 20 * CSession::MaxQueueLength);
        session.Post(alarm);
    }
    EXPECT_TRUE(WaitUntil([&] { return closeReason.has_value(); }));
}

TEST_F(Session, TellsWhyItCouldNotConnect)
{
    session.Open("127.0.0.1", test::FreePort());
    ASSERT_TRUE(WaitUntil([&] { return closeReason.has_value(); }));
    EXPECT_TRUE(closeReason->startsWith("Ошибка открытия сокета."));
}

} // namespace
} // namespace velmora::cti
