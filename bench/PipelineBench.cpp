#include "Bench.h"
#include "SqliteFloor.h"
#include "common/Exception.h"
#include "common/TextFile.h"
#include "common/db/DbCommand.h"
#include "common/db/DbTransaction.h"
#include "support/PlainExchange.h"
#include "support/TestInstallation.h"
#include "tools/pipeline/chain/CallChain.h"
#include "tools/pipeline/reporting/VLMFileLog.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"

#include <pthread.h>
#include <sched.h>

#include <list>
#include <random>
#include <thread>

namespace velmora::bench {
namespace {

constexpr int CodeCount = 50'000;
constexpr int ContactCount = 20'000;
constexpr int ExtensionCount = 500;
constexpr int SqliteLineCount = 1'000'000;

/// Five digits after the country code 7.
QString CodeDigits(int index)
{
    return QString::number(30'000 + index);
}

QString ContactNumber(int index)
{
    return CodeDigits(index * 2) + QString::number(10'000 + index);
}

QString Extension(int index)
{
    return QString::number(100 + index);
}

void FillCodesAndContacts(DbConnection& db)
{
    DbTransaction transaction(db);
    DbCommand code(db,
                   "INSERT INTO [tel_code] ([Country_code], [City_code], [Region_code]) VALUES ('7', @City, @Region)");
    code.ExecuteMany(CodeCount, [&](std::size_t i) {
        const QString digits = CodeDigits(static_cast<int>(i));
        code.SetParams({{"@City", digits.left(3)}, {"@Region", digits.mid(3)}});
    });

    DbCommand contact(db, "INSERT INTO [phonebook] ([Name]) VALUES ('Контакт') RETURNING [Id]");
    const std::vector<qint64> ids = contact.ExecuteMany(ContactCount, [](std::size_t) {});
    DbCommand phone(db,
                    "INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [Phone]) VALUES (@Id, '7', @Phone)");
    phone.ExecuteMany(ContactCount, [&](std::size_t i) {
        phone.SetParams({{"@Id", ids[i]}, {"@Phone", ContactNumber(static_cast<int>(i))}});
    });
    transaction.Commit();
}

VLMDevice AddExchange(int number)
{
    VLMDevice device = test::AddPlainExchange(QString("АТС %1").arg(number));
    DbCommand ext(DbGetConnection(), "INSERT INTO [ext] ([DeviceId], [Ext], [AbonentId], [DateFrom]) "
                                     "VALUES (@DeviceId, @Ext, @AbonentId, '2020-01-01')");
    ext.ExecuteMany(ExtensionCount, [&](std::size_t i) {
        ext.SetParams({{"@DeviceId", device.id}, {"@Ext", Extension(static_cast<int>(i))}, {"@AbonentId", i + 1}});
    });
    return device;
}

/// A call every half minute: a third each to contacts, to local numbers and to strangers in other cities.
void WriteLines(const QString& fileName, int count, int seed)
{
    std::mt19937 random(seed);
    const auto below = [&random](int limit) { return static_cast<int>(random() % limit); };
    CTextFile file(fileName, CTextFile::Mode::Rewrite);
    for (int i = 0; i < count; ++i)
    {
        const QString numbers[] = {"8" + ContactNumber(below(ContactCount)),
                                   QString::number(1'000'000 + below(7'000'000)),
                                   "8" + CodeDigits(below(CodeCount)) + QString::number(10'000 + below(90'000))};
        const test::PlainRecord record{*MakeDateTime(2024, 1, 1) + 30s * i, seconds(below(600)),
                                       Extension(below(ExtensionCount)), numbers[i % 3]};
        file.Write(record.Line().append(u"\r\n"));
    }
}

/// An exchange with its file of lines and the call server's whole chain.
class Exchange : private IVLMDataSourceListener
{
public:
    Exchange(const test::TestInstallation& installation, int number, int lineCount)
        : m_fileName(installation.TempPath(QString("calls%1.txt").arg(number)))
        , m_lineCount(lineCount)
        , m_device(AddExchange(number))
    {
        WriteLines(m_fileName, lineCount, number);
    }

    void Run()
    {
        m_source.ProcessFile(m_fileName);
        m_tenths.push_back(Clock::Monotonic());
    }

    /// The speed over the last tenth of the lines against that over the first.
    double LastToFirst() const
    {
        return std::chrono::duration<double>(m_tenths[1] - m_tenths[0]) / (m_tenths[10] - m_tenths[9]);
    }

private:
    void OnDataReady(const QString&) override
    {
        if (m_linesRead++ % (m_lineCount / 10) == 0)
            m_tenths.push_back(Clock::Monotonic());
    }

    QString m_fileName;
    int m_lineCount;
    int m_linesRead = 0;
    std::vector<Clock::Tick> m_tenths;
    VLMDevice m_device;
    VLMFileLog m_log{m_device.id};
    VLMFileDataSource m_source{{m_device, m_log, this}};
    CallChain m_chain{CallChain::Purpose::Connection, m_source, m_device, m_log, m_log};
};

void CheckAllArePriced(DbConnection& db, int lineCount)
{
    const qint64 priced =
        db.ScalarInt("SELECT COUNT(*) FROM [pbx_call] c JOIN [pbx_call_info] i ON i.[CallId] = c.[Id] "
                     "WHERE [CallStatusId] = 1 AND [AbonentId] IS NOT NULL AND [UsedTariff] > 0");
    if (priced != lineCount)
        throw VLMCommonException(QString("only %1 of %2 calls are stored with a price").arg(priced).arg(lineCount));
}

/// Keeps the calling thread, and the threads that it starts, on the core where it runs now. The system moves a busy
/// thread between cores, and on a shared or virtual machine the cores run at different speeds by turns, which moves one
/// tenth against another by a third.
class PinnedToThisCore
{
public:
    PinnedToThisCore()
    {
        pthread_getaffinity_np(pthread_self(), sizeof m_before, &m_before);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        pthread_setaffinity_np(pthread_self(), sizeof one, &one);
    }
    ~PinnedToThisCore() { pthread_setaffinity_np(pthread_self(), sizeof m_before, &m_before); }
    Q_DISABLE_COPY_MOVE(PinnedToThisCore)

private:
    cpu_set_t m_before{};
};

struct SqliteRound
{
    double callsPerSecond;
    double floorPerSecond;
    double lastToFirst;
    double peakMegabytes;
};

/// A million lines into an empty installation.
SqliteRound MeasureSqliteRound()
{
    const test::TestInstallation installation(DbKind::Sqlite);
    FillCodesAndContacts(installation.Db());
    Exchange exchange(installation, 1, SqliteLineCount);

    const double callsPerSecond = SqliteLineCount / Seconds([&] { exchange.Run(); });
    const double peak = PeakMegabytes();
    CheckAllArePriced(installation.Db(), SqliteLineCount);
    const double floorPerSecond =
        SqliteLineCount / SecondsToInsertBare(installation.Address().name, installation.TempPath("floor.sqlite"));
    return {callsPerSecond, floorPerSecond, exchange.LastToFirst(), peak};
}

/// One run's first and last tenths lie a minute apart, and a busy machine moves either of them by a third; so each
/// figure is the median of a few runs, the speed beside its floor's in the same run.
void MeasureSqlite()
{
    const PinnedToThisCore pinned;
    constexpr int Rounds = 3;
    std::vector<double> speeds, floors, ratios, lastToFirsts, peaks;
    for (int round = 0; round < Rounds; ++round)
    {
        ResetPeakMemory();
        const SqliteRound measured = MeasureSqliteRound();
        peaks.push_back(measured.peakMegabytes);
        speeds.push_back(measured.callsPerSecond);
        floors.push_back(measured.floorPerSecond);
        ratios.push_back(measured.callsPerSecond / measured.floorPerSecond);
        lastToFirsts.push_back(measured.lastToFirst);
    }
    Print("calls_per_second", Median(speeds));
    Print("floor_per_second", Median(floors));
    Print("ratio", Median(ratios));
    Print("last_to_first", Median(lastToFirsts));
    Print("last_to_first_lowest", std::ranges::min(lastToFirsts));
    Print("last_to_first_highest", std::ranges::max(lastToFirsts));
    Print("peak_mb", std::ranges::max(peaks));
}

double PostgresCallsPerSecond(int exchangeCount)
{
    constexpr int LineCount = 100'000;
    const test::TestInstallation installation(DbKind::Postgres);
    FillCodesAndContacts(installation.Db());
    std::list<Exchange> exchanges;
    for (int number = 1; number <= exchangeCount; ++number)
        exchanges.emplace_back(installation, number, LineCount / exchangeCount);

    const double elapsed = Seconds([&] {
        std::vector<std::jthread> threads;
        for (Exchange& exchange : exchanges)
            threads.emplace_back(&Exchange::Run, &exchange);
    });
    CheckAllArePriced(installation.Db(), LineCount);
    return LineCount / elapsed;
}

void MeasurePostgres()
{
    const double one = PostgresCallsPerSecond(1);
    Print("postgres_calls_per_second", one);
    const double four = PostgresCallsPerSecond(4);
    Print("postgres_four_exchanges_per_second", four);
    Print("postgres_four_to_one", four / one);
}

void RunPipeline()
{
    MeasureSqlite();
    MeasurePostgres();
}

const Case pipeline("pipeline", "a million lines through the whole chain, then 100,000 into PostgreSQL", RunPipeline);
const Case pipelineSqlite("pipeline-sqlite", "the SQLite half of pipeline", MeasureSqlite);
const Case pipelinePostgres("pipeline-postgres", "the PostgreSQL half of pipeline", MeasurePostgres);

} // namespace
} // namespace velmora::bench
