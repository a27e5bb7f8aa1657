#include "Bench.h"
#include "common/CodePage.h"
#include "support/CallServerRig.h"
#include "support/TestInstallation.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <iostream>
#include <thread>

// A call server stopped while its links still send, or while their sockets still hold what it has not read yet.
namespace velmora::bench {
namespace {

const qsizetype LineBytes = test::PlainLines(0, 1).size();

/// The exchanges' side of the links: a listening socket on the loopback.
class Exchanges
{
public:
    Exchanges()
        : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        socklen_t size = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(m_socket, 128) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw VLMCommonException("the exchanges cannot listen");
        m_port = ntohs(address.sin_port);
    }
    ~Exchanges() { ::close(m_socket); }
    Q_DISABLE_COPY_MOVE(Exchanges)

    int Port() const { return m_port; }
    /// The next link that the server opened.
    int Accept() const
    {
        pollfd waiting{.fd = m_socket, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, 60'000) != 1)
            throw VLMCommonException("an exchange was never called");
        return ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
    }

private:
    int m_socket;
    int m_port = 0;
};

/// One exchange: it sends its numbered lines at a pace, or slower where the link does not take them, on a thread of its
/// own. It stops sending once the server hangs up, as an exchange does, and hangs up then too; unless it is deaf, and
/// goes on until the link breaks.
class PacedExchange
{
public:
    PacedExchange(int link, int first, int count, int perSecond, bool isDeaf)
        : m_link(link)
        , m_thread([=, this] { Send(first, count, perSecond, isDeaf); })
    {}
    ~PacedExchange() { ::close(m_link); }
    Q_DISABLE_COPY_MOVE(PacedExchange)

    /// The lines that the link took whole.
    int Sent() const { return m_sent; }
    bool HasSentAll() const { return m_hasSentAll; }
    void Join() { m_thread.join(); }

private:
    void Send(int first, int count, int perSecond, bool isDeaf)
    {
        const auto start = std::chrono::steady_clock::now();
        QByteArray pending;
        int made = 0;
        qint64 sentBytes = 0;
        while (true)
        {
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const int due = std::min(count, int(elapsed * perSecond));
            if (made < due && pending.size() < 64 * 1024)
            {
                const int portion = std::min(due - made, 1000);
                pending += test::PlainLines(first + made, portion);
                made += portion;
            }
            if (pending.isEmpty() && made == count)
                m_hasSentAll = true;

            pollfd link{.fd = m_link, .events = short(POLLIN | (pending.isEmpty() ? 0 : POLLOUT)), .revents = 0};
            if (::poll(&link, 1, 1) < 0)
                break;
            if (link.revents & POLLIN)
            {
                char answer[256];
                if (::recv(m_link, answer, sizeof answer, MSG_DONTWAIT) == 0 && !isDeaf)
                    break;
            }
            if (link.revents & (POLLERR | POLLHUP) && (!isDeaf || link.revents & POLLERR))
                break;
            if (link.revents & POLLOUT)
            {
                const ssize_t taken = ::send(m_link, pending.constData(), pending.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
                if (taken < 0 && errno != EAGAIN)
                    break;
                if (taken > 0)
                {
                    pending.remove(0, taken);
                    sentBytes += taken;
                    m_sent = int(sentBytes / LineBytes);
                }
            }
        }
        ::shutdown(m_link, SHUT_RDWR);
    }

    const int m_link;
    std::atomic<int> m_sent = 0;
    std::atomic<bool> m_hasSentAll = false;
    std::thread m_thread;
};

qint64 DayFileLines(const VLMDevice& device)
{
    qint64 lines = 0;
    for (QDirIterator file(device.ExpandedLogDir(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        lines += ReadWholeFile(file.next()).count('\n');
    return lines;
}

struct Stop
{
    int exchanges;
    int perSecond;
    /// Each exchange's lines.
    int count;
    /// From the start of the links, or from the moment that every exchange has sent all its lines.
    seconds terminateAfter;
    bool afterAllSent = false;
    bool isDeaf = false;
};

void RunStop(DbKind kind, const Stop& stop)
{
    const test::TestInstallation installation(kind);
    test::RemoveShippedConnection();
    const Exchanges listener;
    std::vector<VLMDevice> devices;
    for (int number = 1; number <= stop.exchanges; ++number)
        devices.push_back(test::AddTcpConnection(QString("АТС %1").arg(number), listener.Port()));

    test::RunningService server;
    std::vector<std::unique_ptr<PacedExchange>> links;
    links.reserve(static_cast<std::size_t>(stop.exchanges));
    for (int number = 0; number < stop.exchanges; ++number)
        links.push_back(std::make_unique<PacedExchange>(listener.Accept(), number * stop.count, stop.count,
                                                        stop.perSecond, stop.isDeaf));

    const auto allSent = [&] { return std::ranges::all_of(links, &PacedExchange::HasSentAll); };
    if (stop.afterAllSent && !test::WaitUntil(allSent, 10min))
        throw VLMCommonException("the exchanges could not send their lines");
    std::this_thread::sleep_for(stop.terminateAfter);
    Print("server MB at the stop", ResidentMegabytes(server.ProcessId()));

    int exitCode = 0;
    Print("s to stop", Seconds([&] { exitCode = server.Terminate(); }));
    for (const auto& link : links)
        link->Join();
    Print("exit code", exitCode);

    qint64 sent = 0;
    for (const auto& link : links)
        sent += link->Sent();
    qint64 inDayFiles = 0;
    for (const VLMDevice& device : devices)
        inDayFiles += DayFileLines(device);
    const qint64 stored = test::StoredCalls();
    Print("lines sent", double(sent));
    Print("calls stored", double(stored));
    Print("calls stored once",
          double(installation.Db().ScalarInt("SELECT COUNT(DISTINCT [CallDateTime]) FROM [pbx_call]")));
    Print("lines in the day files", double(inDayFiles));
    Print("lines lost", double(sent - stored));

    int errorEntries = 0;
    qint64 leftUnread = 0;
    for (const VLMDevice& device : devices)
    {
        const QString errors =
            FromAnsi(ReadWholeFile(installation.DataDir() + QString("ErrorLog/Errors_%1.txt").arg(device.id)));
        errorEntries += int(errors.count(u'\n'));
        for (auto count = QRegularExpression("не прочитано строк: (\\d+)").globalMatch(errors); count.hasNext();)
            leftUnread += count.next().captured(1).toLongLong();
    }
    Print("lines in the error files", errorEntries);
    Print("lines counted as left unread", double(leftUnread));
    Print("lines that never reached the server", double(sent - stored - leftUnread));
}

void RunOnBothEngines(const Stop& stop)
{
    for (const DbKind kind : {DbKind::Sqlite, DbKind::Postgres})
    {
        std::cout << (kind == DbKind::Sqlite ? "SQLite" : "PostgreSQL") << std::endl;
        RunStop(kind, stop);
    }
}

const Case burst("server-stop-burst", "a stop 3 s into one exchange's burst of up to 100,000 lines a second", [] {
    RunOnBothEngines({.exchanges = 1, .perSecond = 100'000, .count = 10'000'000, .terminateAfter = 3s});
});
const Case
    deaf("server-stop-deaf", "a stop while an exchange that does not hear it goes on sending 100,000 lines a second",
         [] {
             RunOnBothEngines(
                 {.exchanges = 1, .perSecond = 100'000, .count = 100'000'000, .terminateAfter = 3s, .isDeaf = true});
         });
const Case
    backlog("server-stop-backlog",
            "a stop 5 s after 16 exchanges sent 2,000 lines a second for 30 s, faster than the database takes them",
            [] {
                RunOnBothEngines(
                    {.exchanges = 16, .perSecond = 2000, .count = 60'000, .terminateAfter = 5s, .afterAllSent = true});
            });

} // namespace
} // namespace velmora::bench
