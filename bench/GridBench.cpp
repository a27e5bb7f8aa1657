#include "Bench.h"
#include "common/Exception.h"
#include "common/db/DbProcedure.h"
#include "support/TestInstallation.h"
#include "vlmtable/files/CsvExport.h"
#include "vlmtable/ui/Grid.h"
#include "vlmtable/ui/GridHeader.h"
#include "vlmtable/ui/GridModel.h"
#include "vlmtable/ui/OGGrid.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace velmora::bench {
namespace {

using namespace grid;

constexpr int CallCount = 200'000;
constexpr int CodeCount = 50'000;
constexpr int PageCount = 50;
constexpr int LoadRounds = 5;
constexpr QSize Screen(1920, 1080);

/// The 35 columns of the calls window, in its order.
constexpr const char* CallsSelect = R"(
    SELECT c.[Id], c.[CallDate], c.[CallTime], c.[Ext], a.[Name] AS [Abonent], d.[Name] AS [Department],
        e.[Name] AS [Enterprise], t.[CountryName], t.[CityName], t.[RegionName], t.[Full_code], t.[Country_code],
        t.[City_code], t.[Region_code], c.[PhoneNumber], c.[Duration], c.[Ring], c.[Cost], c.[VatAmount],
        c.[Cost] + c.[VatAmount] AS [CostWithVat], p.[Name] AS [PhonebookName], f.[Name] AS [CompanyName],
        g.[Name] AS [PhonebookCategoryName], c.[CallDirectionId], c.[CallCategoryId], c.[CallTypeId], c.[CallStatusId],
        c.[Trunk], k.[TrunkGroupId], c.[LinePhoneNumber], c.[OperatorId], c.[AcctCode], c.[DeviceId], c.[TenantId],
        c.[Note]
    FROM [pbx_call] c
        LEFT JOIN [abonent] a ON c.[AbonentId] = a.[Id]
        LEFT JOIN [department] d ON a.[DepartmentId] = d.[Id]
        LEFT JOIN [enterprise] e ON d.[EnterpriseId] = e.[Id]
        LEFT JOIN [tel_code] t ON c.[TelCodeId] = t.[Id]
        LEFT JOIN [trunk] k ON c.[Trunk] = k.[Name] AND c.[OperatorId] = k.[OperatorId]
        LEFT JOIN [phonebook] p ON c.[PhonebookId] = p.[Id]
        LEFT JOIN [company] f ON p.[CompanyId] = f.[Id]
        LEFT JOIN [phonebook_category] g ON p.[CategoryId] = g.[Id]
    ORDER BY c.[CallDate] DESC, c.[CallTime] DESC LIMIT 200000)";

void Insert(DbConnection& db, int count, const QString& into, const QString& values)
{
    db.Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @Count) INSERT INTO " + into +
               " SELECT " + values + " FROM n",
           {{"@Count", count}});
}

void Fill(DbConnection& db)
{
    const bool isServer = db.GetProviderKind() == DbKind::Postgres;
    const auto moment = [&](const char* sqliteFunction, const char* type) {
        const QString seconds = "1780000000 + i * 61";
        return isServer ? QString("CAST(to_timestamp(%1) AT TIME ZONE 'UTC' AS %2)").arg(seconds, type)
                        : QString("%1(%2, 'unixepoch')").arg(sqliteFunction, seconds);
    };
    Insert(db, 20, "[department] ([Name], [EnterpriseId])", "'Отдел продаж ' || i, 1");
    Insert(db, 300, "[abonent] ([Name], [DepartmentId])", "'Сотрудник ' || i, 1 + i % 20");
    Insert(db, 2000, "[phonebook] ([Name])", "'Контакт ' || i");
    Insert(db, CodeCount, "[tel_code] ([CountryName], [CityName], [RegionName], [Country_code], [City_code])",
           "'Россия', 'Город ' || i, 'Область ' || (i % 80), '7', 10000 + i");
    Insert(
        db, CallCount,
        "[pbx_call] ([CallDate], [CallTime], [CallDateTime], [Ext], [AbonentId], [TelCodeId], [PhonebookId], "
        "[PhoneNumber], [Duration], [Ring], [Cost], [VatAmount], [CallDirectionId], [CallCategoryId], [CallTypeId], "
        "[CallStatusId], [Trunk], [LinePhoneNumber], [OperatorId], [DeviceId])",
        moment("date", "DATE") + ", " + moment("time", "TIME") + ", " + moment("datetime", "TIMESTAMP") +
            ", 100 + i % 300, 1 + i % 300, 1 + i * 31 % 3000, i * 7 % 6000, "
            "1000000 + i * 7919 % 9000000, i * 37 % 900, i % 30, i * 37 % 900 * 0.25, i * 37 % 900 * 0.05, 1 + i % 4, "
            "1 + i % 3, 1 + i % 2, 1, 'CO' || (i % 16), '4951234567', 1, 1");
    db.Run("INSERT INTO [md_table] ([Name], [SelectQuery], [ReadOnly], [CanAppend]) VALUES "
           "('bench_calls', '?<Param1>?', 1, 0), ('bench_codes', 'SELECT * FROM [tel_code]', 0, 1)");
    db.Run("ANALYZE");
}

/// Steps through the statement and reads every value, with nothing of ours in between.
void ReadBareSqlite(const QString& path, const char* select)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(path.toUtf8(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, select, -1, &statement, nullptr) != SQLITE_OK)
        throw VLMCommonException(sqlite3_errmsg(db));

    const int columnCount = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        for (int column = 0; column < columnCount; ++column)
        {
            const int type = sqlite3_column_type(statement, column);
            if (type == SQLITE_INTEGER)
                sqlite3_column_int64(statement, column);
            else if (type == SQLITE_FLOAT)
                sqlite3_column_double(statement, column);
            else if (type != SQLITE_NULL)
                sqlite3_column_text(statement, column);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

/// The same on the server: one row at a time, as the grid reads them, with every value taken as the text it comes in.
void ReadBarePostgres(const DbAddress& address, const char* select)
{
    const QByteArray host = address.name.section(':', 0, 0).toUtf8(), port = address.name.section(':', 1).toUtf8(),
                     catalog = address.catalog.toUtf8(), login = address.login.toUtf8(),
                     password = address.password.toUtf8();
    const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char* values[] = {host,
                            port,
                            catalog,
                            login.isEmpty() ? nullptr : login.constData(),
                            password.isEmpty() ? nullptr : password.constData(),
                            nullptr};
    const std::unique_ptr<PGconn, decltype(&PQfinish)> db(PQconnectdbParams(keys, values, 0), PQfinish);
    const DbProcedure spelled("bare", QString::fromUtf8(select), DbKind::Postgres);
    if (PQstatus(db.get()) != CONNECTION_OK || !PQsendQuery(db.get(), spelled.Statements()[0].sql.constData()) ||
        !PQsetSingleRowMode(db.get()))
        throw VLMCommonException(PQerrorMessage(db.get()));

    while (PGresult* result = PQgetResult(db.get()))
    {
        for (int column = 0; column < PQnfields(result); ++column)
        {
            if (PQntuples(result) > 0 && !PQgetisnull(result, 0, column))
                PQgetvalue(result, 0, column);
        }
        PQclear(result);
    }
}

void ReadBare(const test::TestInstallation& installation, const char* select)
{
    if (installation.Address().Kind() == DbKind::Postgres)
        ReadBarePostgres(installation.Address(), select);
    else
        ReadBareSqlite(installation.Address().name, select);
}

double PageMilliseconds(COGGrid& calls)
{
    calls.Records()->Rules().Add({.fieldName = "Cost", .condition = ">", .value = 100.0, .useBackColor = true});
    calls.Records()->Rules().Add({.fieldName = "Ext", .value = "101", .valueText = "101", .wholeRow = false});
    calls.resize(Screen);
    calls.show();
    QApplication::processEvents();
    const double total = Seconds([&] {
        for (int page = 1; page <= PageCount; ++page)
        {
            calls.verticalScrollBar()->setValue(page * CallCount / PageCount);
            calls.repaint();
        }
    });
    return total * 1000 / PageCount;
}

void Measure(DbKind kind, const QString& engine)
{
    // The peak of memory is each engine's own.
    ResetPeakMemory();
    const auto Print = [&](const QString& name, double value) { bench::Print(engine + '_' + name, value); };
    const test::TestInstallation installation(kind);
    Fill(installation.Db());
    const auto open = [&](COGGrid& grid, const QString& table) {
        return Seconds([&] {
            GridSetup(&grid, nullptr, table, installation.DataDir(), installation.TempPath("user/"), installation.Db(),
                      nullptr, {CallsSelect});
        });
    };

    // The bare read and the grid's load take turns, each going first in every other round, so that a moment of a
    // busy machine or a warm cache favours neither; `ratio` is the median of the rounds' ratios.
    std::vector<double> bares, loads, ratios;
    std::unique_ptr<COGGrid> calls;
    for (int round = 0; round < LoadRounds; ++round)
    {
        // The grid before goes first, as it would from a window that is closed and opened again.
        calls.reset();
        calls = std::make_unique<COGGrid>();
        const auto readBare = [&] { bares.push_back(Seconds([&] { ReadBare(installation, CallsSelect); })); };
        if (round % 2 == 0)
            readBare();
        loads.push_back(open(*calls, "bench_calls"));
        if (round % 2 == 1)
            readBare();
        ratios.push_back(loads.back() / bares.back());
    }
    const double load = Median(loads);
    Print("rows", GridGetRowCount(calls.get()));
    Print("bare_seconds", Median(bares));
    Print("load_seconds", load);
    Print("ratio", Median(ratios));
    Print("ratio_lowest", std::ranges::min(ratios));
    Print("ratio_highest", std::ranges::max(ratios));
    Print("page_ms", PageMilliseconds(*calls));

    const CGridDataSource& source = calls->Records()->Source();
    const auto exportAll = [&] {
        ExportCsv(source, calls->Header().ShownColumns(), installation.TempPath("calls.csv"));
    };
    Print("export_to_load", Seconds(exportAll) / load);
    for (const QString field : {"CallDate", "Cost", "Abonent"})
    {
        calls->MoveTo(0, *source.FindField(field));
        Print("sort_to_load_" + field, Seconds([&] { GridDoCommand(calls.get(), GridCommand::SortAscending); }) / load);
    }
    Print("peak_mb", PeakMegabytes());

    // With one call more than the limit lets through, the rows that come first have to be read again: on SQLite all of
    // them, unsorted, and on PostgreSQL the sorted ones, beside the database's own sort. The old rows stay until the
    // statement yields its first row.
    installation.Db().Run("INSERT INTO [pbx_call] ([Ext]) VALUES ('101')");
    Print("sort_to_load_beyond_limit",
          Seconds([&] { GridDoCommand(calls.get(), GridCommand::SortDescending); }) / load);
    Print("peak_mb_beyond_limit", PeakMegabytes());

    COGGrid codes;
    Print("codes_open_seconds", open(codes, "bench_codes"));
}

void RunGrid()
{
    Measure(DbKind::Sqlite, "sqlite");
    Measure(DbKind::Postgres, "postgres");
}

const Case gridCase("grid", "200,000 calls in a grid: load, paint, sort, export; a book of 50,000 codes", RunGrid);

} // namespace
} // namespace velmora::bench
