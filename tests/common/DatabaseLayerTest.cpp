#include "common/Format.h"
#include "common/db/DbCommand.h"
#include "common/db/DbHelper.h"
#include "common/db/DbTransaction.h"
#include "common/db/QueryBuilder.h"
#include "common/db/SqlDialect.h"
#include "common/db/SqlText.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/PostgresServer.h"
#include "support/Support.h"

#include <atomic>
#include <future>

namespace velmora {

using namespace test;
using Reason = DbException::Reason;

namespace {

constexpr const char* Insert = "INSERT INTO [sample] ([Name]) VALUES (@Name) RETURNING [Id]";
constexpr const char* EndlessQuery =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i FROM n) SELECT count(*) FROM n";

std::optional<Reason> FailureOf(const std::function<void()>& action)
{
    try
    {
        action();
        return std::nullopt;
    }
    catch (const DbException& error)
    {
        return error.GetReason();
    }
}

} // namespace

class DatabaseLayer : public DatabaseTest
{
protected:
    DatabaseLayer()
    {
        const auto type = [this](const char16_t* logical) { return Db().Dialect().ColumnType(logical); };
        Db().Run(QString("CREATE TABLE [sample] ([Id] %1, [Name] %2 UNIQUE, [Big] %3, [Default] %4, [Cost] %5, "
                         "[Day] %6, [Time] %7, [Moment] %8)")
                     .arg(type(u"ID"), type(u"TEXT"), type(u"BIGINT"), type(u"FLAG"), type(u"MONEY"), type(u"DATE"),
                          type(u"TIME"), type(u"DATETIME")));
    }

    void Add(const QStringList& names) const
    {
        for (const QString& name : names)
            Db().Run(Insert, {{"@Name", name}});
    }

    QStringList Names(const QString& rest = "ORDER BY [Id]") const
    {
        QStringList names;
        for (const DbRecordset& row : Db().OpenRecordset("SELECT [Name] FROM [sample] " + rest))
            names << row.GetString("name");
        return names;
    }
};
VLM_ON_BOTH_ENGINES(DatabaseLayer);

TEST_P(DatabaseLayer, ValuesComeBackAsTheyWentInBoundOrAsLiterals)
{
    const std::tuple<QString, DbValue, DbType> cases[] = {
        {"Name", "О'Нил \\ [a] @b; -- %1", DbType::Text},
        {"Big", 9'007'199'254'740'993, DbType::Integer},
        {"Default", true, DbType::Flag},
        {"Cost", 0.1 + 0.2, DbType::Money},
        {"Day", At("2026-12-26"), DbType::Date},
        {"Time", TimeOfDay{9h + 5s}, DbType::Time},
        {"Moment", At("2026-03-29 02:30:01"), DbType::DateTime},
        {"Day", At("0001-01-01"), DbType::Date},
        {"Moment", At("9999-12-31 23:59:59"), DbType::DateTime},
    };
    for (const auto& [column, value, type] : cases)
    {
        Db().Run(QString("INSERT INTO [sample] ([%1]) VALUES (@Value)").arg(column), {{"@value", value}});
        for (const DbFetch fetch : {DbFetch::Whole, DbFetch::Stream})
        {
            const QString sql = QString("SELECT * FROM [sample] WHERE [%1] = %2").arg(column, SqlLiteral(value));
            const DbRecordset row = Db().OpenRecordset(sql, {}, fetch);
            ASSERT_FALSE(row.IsEOF()) << sql;
            EXPECT_EQ(row.GetValue(column), value);
            std::vector<DbValueView> views(row.GetFieldCount());
            row.GetValueViews(views);
            EXPECT_EQ(views[row.GetFieldIndex(column)], row.GetValueView(column));
            EXPECT_EQ(row.GetFieldType(column), type) << column;
            EXPECT_EQ(row.GetRecordCount(), fetch == DbFetch::Whole ? 1 : -1);
        }
    }

    // Four digits can't hold the year after the calendar, and no engine would read it back as that day.
    for (const DateTime outside : {CalendarEnd, CalendarStart - 1s})
    {
        EXPECT_THROW(SqlLiteral(outside), DbException);
        EXPECT_THROW(Db().Run("INSERT INTO [sample] ([Moment]) VALUES (@Value)", {{"@Value", outside}}), DbException);
    }

    const DbRecordset computed = Db().OpenRecordset("SELECT count(*), sum([Cost]), max([Moment]) FROM [sample]");
    EXPECT_EQ(computed.GetFieldType(0), DbType::Integer);
    EXPECT_EQ(computed.GetFieldType(1), DbType::Money);
    EXPECT_EQ(computed.GetFieldType(2), DbType::DateTime);
}

TEST_P(DatabaseLayer, ATotalOfMoneyIsTheExactSumOfItsFiguresInKopecks)
{
    // `count` rows of `cost` and one more, made by joining ten digits with themselves.
    const auto total = [this](double cost, int leading, int zeros) {
        const QString figure = QString("CAST(%1 AS %2)").arg(SqlLiteral(cost), Db().Dialect().ColumnType(u"MONEY"));
        QString rows = "SELECT " + Db().Dialect().Kopecks(figure) + " AS [x] FROM [d] AS [d0]";
        for (int zero = 1; zero <= zeros; ++zero)
            rows += QString(", [d] AS [d%1]").arg(zero);
        return Db()
            .OpenRecordset(QString("WITH [d] ([i]) AS (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)), "
                                   "[c] AS (%1 WHERE [d0].[i] < %2 UNION ALL SELECT %3) SELECT %4 FROM [c]")
                               .arg(rows)
                               .arg(leading)
                               .arg(Db().Dialect().Kopecks(figure), SqlMoneyOfKopecks("SUM([x])")))
            .GetDouble(0);
    };
    // Each call counts as it is shown: 12,35, 0,01, 0,11.
    const std::tuple<double, int, int, const char*> cases[] = {
        {12.345, 1, 5, "1235012,35"}, {0.005, 3, 6, "30000,01"}, {0.105, 1, 7, "1100000,11"}, {2.675, 1, 0, "5,36"}};
    for (const auto& [cost, leading, zeros, shown] : cases)
        EXPECT_EQ(FormatCost(total(cost, leading, zeros)), QString(shown)) << cost;

    EXPECT_EQ(Db().Scalar("SELECT SUM([Big]) FROM [sample]"), DbValue());
    Db().Run("INSERT INTO [sample] ([Big]) VALUES (9007199254740993), (1)");
    EXPECT_EQ(Db().OpenRecordset("SELECT SUM([Big]) FROM [sample]").GetInt64(0), 9007199254740994);
}

TEST_P(DatabaseLayer, SumsOverAWindowAsTheEngineItselfDoes)
{
    // An empty frame has no sum, and a frame that leaves the least 64-bit number behind sums what it holds.
    DbRecordset sums = Db().OpenRecordset(
        "WITH [v] ([i], [x]) AS (VALUES (1, -9223372036854775807 - 1), (2, 12), (3, 5)) "
        "SELECT CAST(SUM([x]) OVER (ORDER BY [i] ROWS BETWEEN CURRENT ROW AND CURRENT ROW) AS TEXT) AS [own], "
        "CAST(SUM([x]) OVER (ORDER BY [i] ROWS BETWEEN 1 FOLLOWING AND 1 FOLLOWING) AS TEXT) AS [next] "
        "FROM [v] ORDER BY [i]");
    QStringList rows;
    for (const DbRecordset& row : sums)
        rows << row.GetString("own") + '|' + (row.GetValue("next").IsNull() ? "NULL" : row.GetString("next"));
    EXPECT_EQ(rows.join(' '), "-9223372036854775808|12 12|5 5|NULL");
}

TEST_P(DatabaseLayer, AnAmountCountsInKopecksInAStatementAsInTheProgram)
{
    // Halves, noise just below a half, a whole number, what PostgreSQL's ROUND of a double would round to even, and
    // doubles whose shortest decimals would round up.
    const QString cases[] = {"1.005",
                             "2.675",
                             "-1.005",
                             "0.0049999999999",
                             "0.00499",
                             "0.125",
                             "12.345",
                             "5",
                             "1234512.345",
                             "0",
                             "-0.004",
                             "17.775",
                             "3.555",
                             "0.09499949999999999",
                             "0.8149994999999999",
                             "0.0048",
                             "1e12",
                             "-2.675",
                             "71.775",
                             "0.30000000000000004"};
    for (const QString& amount : cases)
    {
        const QString figure = QString("CAST(%1 AS %2)").arg(amount, Db().Dialect().ColumnType(u"MONEY"));
        const qint64 kopecks = Db().OpenRecordset("SELECT " + Db().Dialect().Kopecks(figure)).GetInt64(0);
        EXPECT_EQ(kopecks, ToKopecks(amount.toDouble())) << amount.toStdString();
    }
    EXPECT_EQ(ToKopecks(0.09499949999999999), 9);
    EXPECT_EQ(ToKopecks(0.8149994999999999), 81);
}

TEST_P(DatabaseLayer, AWholeRowIsReadInTheOrderOfItsColumns)
{
    // More columns than the engine is asked for at once.
    constexpr int ColumnCount = 70;
    QStringList columns;
    for (int column = 0; column < ColumnCount; ++column)
    {
        const DbValue value = column % 3 == 0   ? DbValue(column)
                              : column % 3 == 1 ? DbValue("№" + QString::number(column))
                                                : DbValue();
        columns << SqlLiteral(value) + QString(" AS [c%1]").arg(column);
    }
    for (const DbFetch fetch : {DbFetch::Whole, DbFetch::Stream})
    {
        DbRecordset row = Db().OpenRecordset("SELECT " + columns.join(", "), {}, fetch);
        std::vector<DbValueView> values(ColumnCount);
        row.GetValueViews(values);
        for (int column = 0; column < ColumnCount; ++column)
            EXPECT_EQ(values[column], row.GetValueView(column)) << column;
        EXPECT_EQ(values[67], DbValueView(std::string_view("№67")));
        EXPECT_EQ(values[68], DbValueView());
        EXPECT_EQ(values[69], DbValueView(qint64{69}));

        std::vector<DbValueView> tooFew(ColumnCount - 1);
        EXPECT_THROW(row.GetValueViews(tooFew), DbException);
        row.MoveNext();
        EXPECT_THROW(row.GetValueViews(values), DbException);
    }
}

TEST_P(DatabaseLayer, NullsAndWrongTypesHaveFixedAnswers)
{
    Db().Run(Insert);
    DbRecordset row = Db().OpenRecordset("SELECT * FROM [sample]");
    EXPECT_EQ(row.GetInt("Big"), -1);
    EXPECT_EQ(row.GetDouble("Cost"), -1);
    EXPECT_EQ(row.GetDoubleOrZero("Cost"), 0);
    EXPECT_FALSE(row.GetBool("Default"));
    EXPECT_EQ(row.GetString("Name"), "");
    EXPECT_EQ(row.GetDateTime("Day"), DayZero);
    EXPECT_EQ(row.GetString("Id"), "invalid type");
    EXPECT_THROW(row.GetInt("Missing"), DbException);
    row.MoveNext();
    EXPECT_THROW(row.GetInt("Id"), DbException);
}

TEST_P(DatabaseLayer, DatesCompareWithMomentsAndHaveParts)
{
    Db().Run("INSERT INTO [sample] ([Name], [Day], [Moment]) VALUES ('Sunday', @Day, @Moment)",
             {{"@Day", At("2026-12-27")}, {"@Moment", At("2026-12-27 00:00:01")}});
    EXPECT_EQ(Names("WHERE [Moment] > [Day] AND date([Moment]) = [Day]"), QStringList{"Sunday"});
    for (const auto& [part, value] : {std::pair{DatePart::Month, 12}, {DatePart::DayOfWeek, 7}, {DatePart::Hour, 0}})
        EXPECT_EQ(Db().ScalarInt("SELECT " + Db().Dialect().Part(part, "[Moment]") + " FROM [sample]", {}, -1), value);
}

TEST_P(DatabaseLayer, NamesMatchAndSortIgnoringCase)
{
    Add({"Яковлев", "ёлкин", "ЕЛЬЦОВ", "абрамов", "beta", "Alpha 100%"});
    EXPECT_EQ(Names("ORDER BY [Name] COLLATE NOCASE"),
              (QStringList{"Alpha 100%", "beta", "абрамов", "ёлкин", "ЕЛЬЦОВ", "Яковлев"}));
    EXPECT_EQ(Names("WHERE [Name] = 'яКОВЛЕВ' COLLATE NOCASE"), QStringList{"Яковлев"});
    EXPECT_EQ(Names("WHERE " + SqlContains("[Name]", "Льц")), QStringList{"ЕЛЬЦОВ"});
    EXPECT_EQ(Names("WHERE " + SqlContains("[Name]", "%")), QStringList{"Alpha 100%"});
    EXPECT_EQ(Names("WHERE [Name] IN (" + MakeQuotedList("beta, ,x') OR ('1'='1") + ")"), QStringList{"beta"});

    QueryBuilder query("[sample]", "[Name]", 1);
    query.AddWhereLike("[Name]", " ОВ ");
    query.AddOrderBy("[Id]", {}, Qt::DescendingOrder);
    EXPECT_EQ(Db().Scalar(query.GetSql()), DbValue("абрамов"));

    // Names that share their first letters, or only the first byte of a letter.
    Db().Run("DELETE FROM [sample]");
    Add({"Отдел ё", "ОТДЕЛ В", "Отдел Б", "отдел а", "Отдел е", "Отдел"});
    EXPECT_EQ(Names("ORDER BY [Name] COLLATE NOCASE"),
              (QStringList{"Отдел", "отдел а", "Отдел Б", "ОТДЕЛ В", "Отдел е", "Отдел ё"}));
    EXPECT_EQ(Names("WHERE [Name] = 'ОТДЕЛ Е' COLLATE NOCASE"), QStringList{"Отдел е"});
}

TEST_P(DatabaseLayer, AProcedureIsAtomicAndKnowsItsParameters)
{
    Db().Run("INSERT INTO [sys_proc] ([Name], [ProcText]) VALUES ('p_pair', @Text)",
             {{"@Text", QString(Insert) + "; INSERT INTO [sample] ([Name], [Big]) VALUES (@Other, @RETURN_VALUE);"}});
    DbCommand pair(Db(), "p_pair");
    pair.SetParams({{"@Name", "a"}, {"@Other", "b"}});
    const qint64 id = pair.Execute();
    EXPECT_EQ(Names("WHERE [Big] = " + SqlLiteral(id)), QStringList{"b"});

    pair.SetParam("@Name", "c");
    EXPECT_EQ(FailureOf([&] { pair.Execute(); }), Reason::Constraint);
    EXPECT_EQ(Names(), (QStringList{"a", "b"}));
    EXPECT_THROW(pair.SetParam("@Unknown", 1), DbException);
    EXPECT_EQ(ThrownText([&] { Db().Run("p_unknown"); }), "В базе данных нет процедуры p_unknown.");
}

TEST_P(DatabaseLayer, TransactionsRollBackUnlessCommittedAndNest)
{
    {
        const DbTransaction abandoned(Db());
        Add({"abandoned"});
    }
    DbTransaction outer(Db());
    Add({"kept"});
    EXPECT_ANY_THROW({
        const DbTransaction inner(Db());
        Add({"undone", "kept"});
    });
    Add({"later"});
    outer.Commit();
    EXPECT_EQ(Names(), (QStringList{"kept", "later"}));
}

TEST_P(DatabaseLayer, AStreamSurvivesOtherStatementsAndMayBeAbandoned)
{
    Add({"a", "b", "c"});
    const QString all = "SELECT [Name] FROM [sample] ORDER BY [Id]";
    QStringList streamed;
    for (const DbRecordset& row : Db().OpenRecordset(all, {}, DbFetch::Stream))
        streamed << row.GetString(0) + Db().OpenRecordset(all, {}, DbFetch::Stream).GetString(0);
    EXPECT_EQ(streamed, (QStringList{"aa", "ba", "ca"}));
}

TEST_P(DatabaseLayer, ACommandPlannedForEachRunAnswersAsAKeptOneWithoutBeingPrepared)
{
    Add({"a", "b", "c"});
    // More runs than PostgreSQL makes before it settles on one plan for a prepared statement.
    const std::vector<QString> names{"c", "x", "a", "b", "a", "c", "b"};
    const std::vector<qint64> ids{3, 0, 1, 2, 1, 3, 2};
    for (const auto& [text, plan] : {std::pair{"SELECT [Id] FROM [sample] WHERE [Name] = @Name", DbPlan::Kept},
                                     {"SELECT [Id] FROM [sample] WHERE @Name = [Name]", DbPlan::EachRun}})
    {
        DbCommand find(Db(), text, plan);
        EXPECT_EQ(find.ExecuteMany(names.size(), [&](std::size_t i) { find.SetParam("@Name", names[i]); }), ids);
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            find.SetParam("@Name", names[i]);
            EXPECT_EQ(find.Execute(), ids[i]);
            EXPECT_EQ(find.OpenRecordset().IsEOF(), ids[i] == 0);
        }
    }

    if (GetParam() == DbKind::Postgres)
    {
        const auto prepared = [this](const QString& pattern) {
            return Db().ScalarInt("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE @Pattern",
                                  {{"@Pattern", pattern}});
        };
        EXPECT_EQ(prepared("%WHERE %= $1"), 1);
        EXPECT_EQ(prepared("%WHERE $1 =%"), 0);
    }
}

TEST_P(DatabaseLayer, ManyDifferentStatementsDoNotInvalidateACommand)
{
    DbCommand count(Db(), "SELECT count(*) FROM [sample]");
    for (int number = 0; number < 1200; ++number)
        ASSERT_EQ(Db().ScalarInt("SELECT " + SqlLiteral(number)) + count.Execute(), number);
}

TEST_P(DatabaseLayer, WritersOnSeveralThreadsWaitForEachOther)
{
    const auto write = [](const QString& prefix) {
        for (int number = 0; number < 50; ++number)
        {
            DbTransaction transaction(DbGetConnection());
            DbGetConnection().Run(Insert, {{"@Name", prefix + QString::number(number)}});
            transaction.Commit();
        }
    };
    auto other = std::async(std::launch::async, write, "other");
    write("main");
    other.get();
    EXPECT_EQ(Names().size(), 100);
}

TEST_P(DatabaseLayer, AnotherThreadCancelsAStatement)
{
    DbConnection db(Installation().Address());
    auto failure = std::async(std::launch::async, [&] { return FailureOf([&] { db.Run(EndlessQuery); }); });
    while (failure.wait_for(10ms) != std::future_status::ready)
        db.Cancel();
    EXPECT_EQ(failure.get(), Reason::Cancelled);
    EXPECT_EQ(db.ScalarInt("SELECT 1"), 1);
}

TEST(ServerDatabase, TwoQueryingThreadsCarryOnAfterARestart)
{
    const TestInstallation installation(DbKind::Postgres);
    struct Worker
    {
        std::atomic<int> answers, failures;
        std::jthread thread{[this](const std::stop_token& stop) {
            for (; !stop.stop_requested(); std::this_thread::sleep_for(1ms))
                ++(FailureOf([] { DbGetConnection().Run("SELECT count(*) FROM [user]"); }) ? failures : answers);
        }};
    } workers[2];

    const auto bothCount = [&](std::atomic<int> Worker::*counter) {
        workers[0].*counter = workers[1].*counter = 0;
        return WaitUntil([&] { return workers[0].*counter > 0 && workers[1].*counter > 0; });
    };
    ASSERT_TRUE(bothCount(&Worker::answers));
    PostgresServer::Instance().Stop();
    EXPECT_TRUE(bothCount(&Worker::failures));
    PostgresServer::Instance().Start();
    EXPECT_TRUE(bothCount(&Worker::answers));
}

TEST(ServerDatabase, ATransactionThatWasCutOrFailedNeverCommitsItsRest)
{
    const TestInstallation installation(DbKind::Postgres);
    DbConnection& db = installation.Db();
    const QString insert = "INSERT INTO [config] ([ParamName]) VALUES ('half')";
    {
        DbTransaction cut(db);
        PostgresServer::Instance().Stop();
        PostgresServer::Instance().Start();
        EXPECT_EQ(FailureOf([&] { db.Run(insert); }), Reason::ConnectionLost);
        EXPECT_EQ(FailureOf([&] { db.Run(insert); }), Reason::ConnectionLost);
    }
    {
        DbTransaction failed(db);
        db.Run(insert);
        EXPECT_THROW(db.Run("SELECT 1 / 0"), DbException);
        EXPECT_THROW(failed.Commit(), DbException);
    }
    EXPECT_EQ(db.ScalarInt("SELECT count(*) FROM [config] WHERE [ParamName] = 'half'"), 0);

    // A connection that went stale while it was idle costs no write.
    PostgresServer::Instance().Stop();
    PostgresServer::Instance().Start();
    EXPECT_NO_THROW(db.Run(insert));
}

} // namespace velmora
