#include "Bench.h"
#include "common/Text.h"
#include "support/CallServerRig.h"
#include "support/TestInstallation.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace velmora::bench {
namespace {

constexpr int Calls = 500'000;
constexpr int Portion = 1250;
constexpr int LoneLines = 50;
constexpr seconds IdleTime = 10s;

double CpuSeconds(qint64 processId)
{
    constexpr int UserTime = 11, SystemTime = 12;
    const QStringList fields =
        QString(ReadWholeFile(QString("/proc/%1/stat").arg(processId))).section(") ", -1).split(u' ');
    return double(ParseInt(fields.at(UserTime)) + ParseInt(fields.at(SystemTime))) / double(sysconf(_SC_CLK_TCK));
}

qint64 LastCallId()
{
    return DbGetConnection().ScalarInt("SELECT MAX([Id]) FROM [pbx_call]");
}

void AwaitStored(qint64 count)
{
    if (!test::WaitUntil([&] { return LastCallId() >= count; }, 10min))
        throw VLMCommonException(QString("only %1 calls of %2 were stored").arg(test::StoredCalls()).arg(count));
}

void RunServer(int exchanges)
{
    const test::TestInstallation installation;
    test::RemoveShippedConnection();
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost);
    for (int number = 1; number <= exchanges; ++number)
        test::AddTcpConnection(QString("АТС %1").arg(number), listener.serverPort());

    test::RunningService server;
    const qint64 serverId = server.ProcessId();
    std::vector<QTcpSocket*> links;
    while (std::ssize(links) < exchanges)
    {
        if (!listener.hasPendingConnections() && !listener.waitForNewConnection(60'000))
            throw VLMCommonException("an exchange was never called");
        links.push_back(listener.nextPendingConnection());
    }

    Print("server MB, before the calls", ResidentMegabytes(serverId));
    int sent = 0;
    const double burst = Seconds([&] {
        for (; sent < Calls; sent += Portion)
            links[sent / Portion % exchanges]->write(test::PlainLines(sent, Portion));
        AwaitStored(Calls / 5);
        Print("server MB, after a fifth", ResidentMegabytes(serverId));
        AwaitStored(Calls);
    });
    Print("server MB, at the end", ResidentMegabytes(serverId));
    Print("calls a second", Calls / burst);
    Print("calls lost", double(Calls - test::StoredCalls()));

    const double busy = CpuSeconds(serverId);
    std::this_thread::sleep_for(IdleTime);
    Print("idle server, % of a core", 100 * (CpuSeconds(serverId) - busy) / double(IdleTime.count()));

    std::vector<double> delays;
    while (std::ssize(delays) < LoneLines)
    {
        QTcpSocket& link = *links[sent % exchanges];
        link.write(test::PlainLines(sent++, 1));
        delays.push_back(1000 * Seconds([&] {
                             link.flush();
                             for (const QDeadlineTimer limit(1min); LastCallId() < sent && !limit.hasExpired();)
                                 std::this_thread::sleep_for(200us);
                         }));
    }
    std::ranges::sort(delays);
    Print("ms for a lone line, median", delays[LoneLines / 2]);
    Print("ms for a lone line, longest", delays.back());
}

const Case server("server", "16 TCP exchanges send 500,000 calls to one call server", [] { RunServer(16); });
const Case manyExchanges("server-100", "100 TCP exchanges send 500,000 calls to one call server",
                         [] { RunServer(100); });

} // namespace
} // namespace velmora::bench
