#include "Bench.h"
#include "common/db/DbCommand.h"
#include "common/db/DbTransaction.h"
#include "cti/SimpleXmlProtocol.h"
#include "support/TelephonyServer.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <list>

namespace velmora::bench {
namespace {

using Moment = std::chrono::steady_clock::time_point;

constexpr int Lines = 500;
constexpr int Clients = 50;
constexpr int Contacts = 100'000;
constexpr int Calls = 3000;
constexpr auto CallPeriod = 10ms;
/// A call is answered, and ends, this many calls after it began.
constexpr int AnswerLag = 50;
constexpr int EndLag = 200;

QString ExtensionOf(int call)
{
    return QString::number(1000 + call % Lines);
}

QString ContactPhone(int index)
{
    return QString::number(5'000'000 + index % Contacts);
}

void AddContacts(DbConnection& db)
{
    DbTransaction transaction(db);
    DbCommand add(db, "INSERT INTO [phonebook] ([Id], [Name]) VALUES (@Id, @Name); "
                      "INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [City_code], [Phone]) "
                      "VALUES (@Id, '7', '812', @Phone)");
    for (int id = 1; id <= Contacts; ++id)
    {
        add.SetParams({{"@Id", id}, {"@Name", QString("Контакт %1").arg(id)}, {"@Phone", ContactPhone(id)}});
        add.Execute();
    }
    transaction.Commit();
}

/// A change of a call's state: when the exchange made it, and how far the news has got.
struct Change
{
    Moment made;
    int clientsTold = 0;
};

/// Logs in and acknowledges as a client does, but only glances at the events: fifty share this thread.
class LightClient
{
public:
    LightClient(quint16 port, std::function<void(int call, CallState state)> onChange)
        : m_onChange(std::move(onChange))
    {
        cti::CTelegram login = Response(cti::Kind::CommandResponse, cti::Code::LoginRequest);
        login.SetParam(cti::param::Login, "admin");
        login.SetParam(cti::param::Password, test::TestInstallation::AdminPassword);
        QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { Read(); });
        m_socket.connectToHost(cti::DefaultServerHost, port);
        m_socket.write(*cti::CSimpleXmlProtocol::Encode(login));
    }

    bool IsLoggedIn() const { return m_loggedIn; }
    void StopReading()
    {
        m_socket.disconnect();
        m_socket.setReadBufferSize(1);
    }

private:
    static cti::CTelegram Response(cti::Kind kind, cti::Code code)
    {
        cti::CTelegram response = cti::CTelegram::Command(code, cti::Module::Manager, cti::Module::Manager);
        response.SetKind(kind);
        return response;
    }

    static int NumberAfter(std::string_view message, std::string_view tag)
    {
        const std::size_t at = message.find(tag);
        return at == message.npos ? -1 : std::atoi(message.data() + at + tag.size());
    }

    void Read()
    {
        m_buffer += m_socket.readAll().toStdString();
        std::string_view rest = m_buffer;
        for (std::size_t end; (end = rest.find("Request>\r\n\r\n")) != rest.npos; rest.remove_prefix(end + 1))
        {
            const std::string_view message = rest.substr(0, end);
            m_loggedIn = m_loggedIn || NumberAfter(message, "<AccessGranted>") == 1;
            m_socket.write(m_acknowledgement);
            if (NumberAfter(message, "<IS_CO>") == 0 &&
                NumberAfter(message, "<TAPI_EVENT>") != static_cast<int>(CallEventType::InfoChanged))
                m_onChange(NumberAfter(message, "<CALLERIDNAME>"), CallState(NumberAfter(message, "<CALL_STATE>")));
        }
        m_buffer.erase(0, m_buffer.size() - rest.size());
    }

    std::function<void(int, CallState)> m_onChange;
    QByteArray m_acknowledgement =
        *cti::CSimpleXmlProtocol::Encode(Response(cti::Kind::AlarmResponse, cti::Code::CallEvent));
    std::string m_buffer;
    bool m_loggedIn = false;
    QTcpSocket m_socket;
};

void Await(const std::function<bool()>& condition, const char* what)
{
    if (!test::WaitUntil(condition, 5min))
        throw VLMCommonException(QString("Gave up waiting for %1.").arg(what));
}

void RunHub()
{
    const test::TestInstallation installation;
    AddContacts(installation.Db());
    demo::ExchangePlan plan{.extensions = {}};
    for (int line = 0; line < Lines; ++line)
        plan.extensions.insert(ExtensionOf(line), {});
    test::TelephonyServer server(installation, plan);
    server.Start();

    std::map<std::pair<int, CallState>, Change> changes;
    std::vector<double> delays;
    std::list<LightClient> clients;
    for (int client = 0; client <= Clients; ++client)
    {
        clients.emplace_back(server.Port(), [&](int call, CallState state) {
            if (Change& change = changes[{call, state}]; ++change.clientsTold == Clients)
                delays.push_back((std::chrono::steady_clock::now() - change.made) / 1.0ms);
        });
    }
    Await([&] { return std::ranges::all_of(clients, &LightClient::IsLoggedIn); }, "the logins");
    clients.back().StopReading();

    const auto begin = [&](int call, CallState state) {
        const bool exists = call >= 0 && call < Calls;
        if (exists)
            changes[{call, state}].made = std::chrono::steady_clock::now();
        return exists;
    };
    const qint64 serverId = server.Process().ProcessId();
    QEventLoop loop;
    QTimer timer;
    int tick = 0;
    timer.setTimerType(Qt::PreciseTimer);
    timer.callOnTimeout([&] {
        if (begin(tick, CallState::Offering))
            server.Exchange().CallFromOutside({"8812" + ContactPhone(tick * 31), QString::number(tick)},
                                              ExtensionOf(tick));
        if (begin(tick - AnswerLag, CallState::Connected))
            server.Exchange().Answer(ExtensionOf(tick - AnswerLag));
        if (begin(tick - EndLag, CallState::Disconnected))
            server.Exchange().HangUp(ExtensionOf(tick - EndLag));
        if (++tick == Calls / 2)
            Print("server MB, half way", ResidentMegabytes(serverId));
        if (tick == Calls + EndLag)
            loop.quit();
    });
    timer.start(CallPeriod);
    Print("calls a second", (Calls + EndLag) / Seconds([&] { loop.exec(); }));
    timer.stop();

    Await([&] { return delays.size() == changes.size(); }, "the last events");
    Await([&] { return installation.Db().ScalarInt("SELECT COUNT([PhonebookId]) FROM [cti_call]") == Calls; },
          "the rows");
    std::ranges::sort(delays);
    Print("server MB, at the end", ResidentMegabytes(serverId));
    Print("ms to the last client, median", delays[delays.size() / 2]);
    Print("ms to the last client, 99th percentile", delays[delays.size() * 99 / 100]);
}

const Case hub("hub", "500 lines, 50 clients and one that does not read, 100 calls a second", RunHub);

} // namespace
} // namespace velmora::bench
