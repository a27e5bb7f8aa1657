#include "FarEnds.h"
#include "SourceRig.h"
#include "common/CodePage.h"
#include "support/FakeClock.h"
#include "tools/pipeline/sources/VLMTcpDataSource.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum WorkThreadStatus;

class TcpSource : public SourceRig<VLMTcpDataSource>
{
protected:
    void Connect(const QString& login = {})
    {
        MakeSource(TcpSettings{.port = exchange.Port(), .login = login, .password = "ключ"});
        Reconnect();
        if (login.isEmpty())
        {
            EXPECT_EQ(exchange.Receive(1), "\r");
        }
    }
    void Reconnect()
    {
        ASSERT_TRUE(source->Start());
        exchange.Accept();
    }

    TcpExchange exchange;
};

/// A port on which nobody answers a call: its one place for a call that is yet to be taken is full, so the kernel
/// drops every further one.
class FullQueue
{
public:
    FullQueue()
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(m_listener, 0), 0);
        EXPECT_EQ(::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        m_port = ntohs(address.sin_port);
        m_waiting.Connect("127.0.0.1", m_port, 60s);
        pollfd taken{.fd = m_listener, .events = POLLIN};
        EXPECT_EQ(::poll(&taken, 1, 60'000), 1);
    }
    ~FullQueue() { ::close(m_listener); }
    Q_DISABLE_COPY_MOVE(FullQueue)

    int Port() const { return m_port; }

private:
    int m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int m_port = 0;
    CTcpSocket m_waiting;
};

/// An exchange that goes on printing after the server has closed its side, as a Qt socket won't.
class HalfOpenExchange
{
public:
    HalfOpenExchange()
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(m_listener, 1), 0);
        EXPECT_EQ(::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        m_port = ntohs(address.sin_port);
    }
    ~HalfOpenExchange()
    {
        ::close(m_peer);
        ::close(m_listener);
    }
    Q_DISABLE_COPY_MOVE(HalfOpenExchange)

    int Port() const { return m_port; }
    void Accept()
    {
        pollfd call{.fd = m_listener, .events = POLLIN};
        ASSERT_EQ(::poll(&call, 1, 60'000), 1);
        m_peer = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        ASSERT_GE(m_peer, 0);
    }
    void Send(const QByteArray& bytes)
    {
        for (qsizetype sent = 0; sent < bytes.size();)
        {
            const ssize_t count = ::send(m_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            ASSERT_GT(count, 0) << qPrintable(qt_error_string(errno));
            sent += count;
        }
    }

private:
    int m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int m_peer = -1;
    int m_port = 0;
};

QString ConnectionMessage(const char* event)
{
    return QString("TcpDataSource: Соединение с устройством \"АТС\" %1.").arg(event);
}

TEST(Telnet, AnswersTheCommandsOfABlockAndKeepsItsText)
{
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"fffd01 fffd03 fffd18", "fffc01 fffb03 fffb18", ""},
        {"fffb01 fffb03 fffc05 fffe05 41", "fffe01", "A"},
        {"fffd1f", "fffb1f fffa1f00500018fff0", ""},
        {"fffa1f00640030fff0 fffd1f", "fffb1f fffa1f00640030fff0", ""},
        {"fffa1801fff0 41 fffa1800fff0 42", "fffa1800414e5349fff0", "AB"},
        {"fff1 4142 fffd", "", "AB"},
        {"fffa1801 fffd03", "fffb03", ""},
        {"fffa1ffff0", "", ""},
    };
    for (const auto& [block, replies, text] : cases)
    {
        TelnetOptions telnet;
        EXPECT_EQ(telnet.Process(QByteArray::fromHex(block)), text) << block;
        EXPECT_EQ(telnet.TakeReplies().toHex(), QByteArray::fromHex(replies).toHex()) << block;
    }
}

TEST(TcpSocket, SendsEverythingAndAShutdownWakesItsReader)
{
    TcpExchange exchange;
    CTcpSocket socket;
    socket.Connect("127.0.0.1", exchange.Port(), 60s);
    exchange.Accept();
    const QByteArray moreThanItsBuffers(16 << 20, 'x');

    auto reader = std::async(std::launch::async, [&] {
        socket.Send(moreThanItsBuffers);
        return socket.Receive(1);
    });
    EXPECT_EQ(exchange.Receive(moreThanItsBuffers.size()).size(), moreThanItsBuffers.size());
    socket.Shutdown(CTcpSocket::Side::Both);

    EXPECT_EQ(reader.get(), "");
    EXPECT_EQ(ThrownText([&] { socket.Send("x"); }), qt_error_string(EPIPE));
}

TEST(TcpSocket, AFailedConnectionNamesTheAddressAndThePort)
{
    const int refusing = FreePort();
    EXPECT_EQ(ThrownText([&] { CTcpSocket().Connect(" 127.0.0.1", refusing, 60s); }),
              QString("Ошибка подключения к 127.0.0.1:%1: %2").arg(refusing).arg(qt_error_string(ECONNREFUSED)));

    const FullQueue silent;
    EXPECT_EQ(ThrownText([&] { CTcpSocket().Connect("127.0.0.1", silent.Port(), 0ms); }),
              QString("Ошибка подключения к 127.0.0.1:%1: нет ответа").arg(silent.Port()));
}

TEST_F(TcpSource, AnswersEachPromptOnceAndJoinsSplitRecords)
{
    Connect("SMDR");
    exchange.Send("\xFF\xFD\x03\r\n-");
    EXPECT_EQ(exchange.Receive(8), "\xFF\xFB\x03SMDR\r");
    exchange.Send("\xFF\xFD\x01");
    EXPECT_EQ(exchange.Receive(3), "\xFF\xFC\x01");
    exchange.Send("\r\nEnter Pass");
    ASSERT_TRUE(Flushes(1));
    exchange.Send("word:");
    EXPECT_EQ(exchange.Receive(5), ToAnsi(u"ключ\r"));

    exchange.Send(ToAnsi(u"\r\nпервая\r\nвто"));
    ASSERT_TRUE(Flushes(3));
    exchange.Send(ToAnsi(u"рая\r\nоборвана на 12"));
    exchange.HangUp();

    ASSERT_TRUE(EndsAs(Closed));
    EXPECT_THAT(out.RawStrings(), ElementsAre("-", "Enter Password:", "первая", "вторая"));
    EXPECT_EQ(out.FlushedCount(), 4u);
    EXPECT_EQ(out.Calls()[2].connectionType, ConnectionType::Tcp);
    EXPECT_THAT(log.Lines(), ElementsAre("TcpDataSource: Строка получена не полностью и не обработана.",
                                         ConnectionMessage("закрыто по инициативе устройства")));
}

TEST_F(TcpSource, AResetBreaksTheLinkAndItsReturnIsReported)
{
    Connect();
    exchange.Send("whole\rcut 12");
    ASSERT_TRUE(Flushes(1));
    const linger reset{.l_onoff = 1, .l_linger = 0};
    ::setsockopt(exchange.Descriptor(), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    exchange.HangUp();
    ASSERT_TRUE(EndsAs(Broken));

    Reconnect();
    EXPECT_EQ(source->Status(), Running);
    EXPECT_THAT(out.RawStrings(), ElementsAre("whole"));
    EXPECT_THAT(log.Lines(), ElementsAre("TcpDataSource: Строка получена не полностью и не обработана.",
                                         "TcpDataSource: " + qt_error_string(ECONNRESET),
                                         ConnectionMessage("разорвано"), ConnectionMessage("восстановлено")));
    exchange.HangUp();
}

TEST_F(TcpSource, AStopOutlastsAPeerThatStaysOpenAndLosesNothingThatArrived)
{
    FakeClock clock;
    std::promise<void> resume;
    out.onCall = [held = resume.get_future().share()](const VLMCall&) { held.wait(); };
    Connect();
    exchange.Send(QByteArray("a record\r\n").repeated(1000));
    ASSERT_TRUE(WaitUntil([&] { return !out.Calls().empty(); }));

    source->CloseConnection();
    source->Stop();
    EXPECT_EQ(source->Status(), Stopped);
    clock.Advance(VLMTcpDataSource::CloseGrace);
    resume.set_value();

    ASSERT_TRUE(EndsAs(Finished));
    EXPECT_EQ(out.FlushedCount(), 1000u);
    EXPECT_THAT(log.Lines(), ElementsAre(ConnectionMessage("закрыто из-за отсутствия данных")));
}

/// Has room for two calls between flushes, and notes how many flushes came before each call.
class TightNode : public CVLMCallProcessor
{
public:
    /// To be read once the source has ended.
    std::vector<int> flushesBefore;

    void ProcessCall(VLMCall& call) override
    {
        flushesBefore.push_back(m_flushes);
        ++m_held;
        ProcessChildren(call);
    }
    void Flush(FlushReason reason) override
    {
        ++m_flushes;
        m_held = 0;
        CVLMCallProcessor::Flush(reason);
    }
    bool HasRoomForMore() const override { return m_held < 2; }

private:
    int m_flushes = 0;
    int m_held = 0;
};

/// Lines of 16 bytes, so that a block of the source holds 64 of them.
QByteArray SixteenByteLines(char letter, int count)
{
    QByteArray lines;
    for (int number = 0; number < count; ++number)
        lines += letter + QByteArray::number(number).rightJustified(13, '0') + "\r\n";
    return lines;
}

TEST_F(TcpSource, FlushesWhereItsTreeHasNoRoomBeforeItReadsOnButNeverWithinABlock)
{
    TightNode writer;
    out.AddChildProcessor(writer);
    Connect();
    exchange.Send(SixteenByteLines('a', 3));
    ASSERT_TRUE(Flushes(1));
    // Two blocks at once, so that no pause between them would flush.
    exchange.Send(SixteenByteLines('b', 128));
    exchange.HangUp();
    const bool ends = EndsAs(Closed);
    source->StopAndWait();
    ASSERT_TRUE(ends);

    ASSERT_EQ(writer.flushesBefore.size(), 131U);
    const auto& seen = writer.flushesBefore;
    EXPECT_EQ(seen[0], seen[2]) << "the lines of a block";
    EXPECT_EQ(seen[3], seen[3 + 63]);
    EXPECT_EQ(seen[3 + 64], seen[3 + 127]);
    EXPECT_LT(seen[2], seen[3]);
    EXPECT_LT(seen[3 + 63], seen[3 + 64]) << "a tree without room, between two blocks";
}

TEST_F(TcpSource, AStopReadsWhatArrivesAfterItsGraceUntilNothingMoreHas)
{
    FakeClock clock;
    std::promise<void> firstGate;
    std::promise<void> secondGate;
    out.onCall = [first = firstGate.get_future().share(),
                  second = secondGate.get_future().share()](const VLMCall& call) {
        if (call.rawString == "a0000000000000")
            first.wait();
        if (call.rawString == "a0000000000064")
            second.wait();
    };
    HalfOpenExchange printer;
    MakeSource(TcpSettings{.port = printer.Port()});
    ASSERT_TRUE(source->Start());
    printer.Accept();
    printer.Send(SixteenByteLines('a', 128));
    ASSERT_TRUE(WaitUntil([&] { return !out.Calls().empty(); }));

    source->Stop();
    clock.Advance(VLMTcpDataSource::CloseGrace);
    firstGate.set_value();
    ASSERT_TRUE(WaitUntil([&] { return out.Calls().size() == 65; }));
    // After the grace, and while what had arrived by then is still being read.
    printer.Send(SixteenByteLines('b', 10));
    secondGate.set_value();

    ASSERT_TRUE(EndsAs(Finished));
    EXPECT_EQ(out.FlushedCount(), 138U);
    EXPECT_EQ(out.RawStrings().back(), "b0000000000009");
}

TEST_F(TcpSource, AStopUnderABacklogReadsUntilTheLinkHoldsNothingMoreAndCountsWhatItsLimitLeft)
{
    FakeClock clock;
    const QByteArray backlog = SixteenByteLines('a', 1000);
    struct Case
    {
        /// How long the first line keeps the source from reading on after the stop.
        milliseconds held;
        QByteArray cutLine;
        std::size_t read;
    };
    const Case cases[] = {
        {3 * VLMTcpDataSource::CloseGrace, "", 1000},
        {VLMTcpDataSource::DrainLimit, "cut 12", 0},
    };
    for (const auto& [held, cutLine, read] : cases)
    {
        SCOPED_TRACE(held.count());
        const qsizetype reportsBefore = log.Lines().size();
        std::promise<void> gate;
        CallRecorder node;
        node.onCall = [opened = gate.get_future().share()](const VLMCall& call) {
            if (call.rawString == "a0000000000000")
                opened.wait();
        };
        HalfOpenExchange printer;
        MakeSource(TcpSettings{.port = printer.Port()});
        source->AddChildProcessor(node);
        ASSERT_TRUE(source->Start());
        printer.Accept();
        printer.Send(backlog + cutLine);
        ASSERT_TRUE(WaitUntil([&] { return !node.Calls().empty(); }));

        source->Stop();
        clock.Advance(held);
        gate.set_value();
        ASSERT_TRUE(EndsAs(Finished));

        const qsizetype left = source->LinesLeftUnread();
        if (read > 0)
        {
            EXPECT_EQ(node.Calls().size(), read);
            EXPECT_EQ(left, 0);
            EXPECT_THAT(log.Lines().mid(reportsBefore), IsEmpty());
        }
        else
        {
            // What the first block held, and the rest counted, with the line that it cut.
            EXPECT_LT(node.Calls().size(), 1000U);
            EXPECT_EQ(std::ssize(node.Calls()) + left, 1001);
            EXPECT_THAT(log.Lines().mid(reportsBefore),
                        ElementsAre(QString("TcpDataSource: Остановка не дождалась конца данных: не "
                                            "прочитано строк: %1. Они не сохранены и не записаны в файл "
                                            "дня.")
                                        .arg(left)));
        }
        source.reset();
    }
}

TEST_F(TcpSource, RenewsAPanasonicLinkWithoutAWord)
{
    Connect();
    source->SetPanasonicMode(true);
    for (int round = 0; round < 2; ++round)
    {
        source->CloseConnection();
        exchange.HangUp();
        ASSERT_TRUE(EndsAs(NoDataTimeout));
        if (round == 0)
        {
            Reconnect();
            exchange.Receive(1);
        }
    }

    exchange.StopListening();
    EXPECT_FALSE(source->Start(true));
    EXPECT_TRUE(EndsAs(FailedStart));
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(TcpSource, SaysWhyItCannotConnect)
{
    const int refusing = FreePort();
    for (const TcpSettings& settings : {TcpSettings{.port = refusing}, {.host = "pbx.local"}, {.port = 65559}})
    {
        MakeSource(settings);
        EXPECT_FALSE(source->Start());
    }
    EXPECT_THAT(log.Lines(), ElementsAre(QString("TcpDataSource: Ошибка подключения к 127.0.0.1:%1: %2")
                                             .arg(refusing)
                                             .arg(qt_error_string(ECONNREFUSED)),
                                         "TcpDataSource: Неверный IP-адрес 'pbx.local'.",
                                         "TcpDataSource: Неверный номер порта 65559."));
}

} // namespace
} // namespace velmora::test
