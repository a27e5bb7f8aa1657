#include "setup/schema/Schema.h"

#include "common/db/SqlText.h"
#include "setup/schema/CallKopecks.h"
#include "support/DatabaseTest.h"
#include "support/EngineShell.h"
#include "support/FakeClock.h"
#include "support/Support.h"

namespace velmora::setup {
namespace {

using test::At;
using test::ThrownText;
using testing::HasSubstr;
using testing::StartsWith;

class NewDatabase : public test::DatabaseTest
{
protected:
    qint64 Count(const QString& table) { return Db().ScalarInt("SELECT COUNT(*) FROM " + SqlName(table)); }
};
VLM_ON_BOTH_ENGINES(NewDatabase);

TEST_P(NewDatabase, SelectsEveryViewAndPreparesEveryProcedure)
{
    for (const SchemaStatement& view : Schema::BuiltIn().Views())
        EXPECT_NO_THROW(Db().OpenRecordset("SELECT * FROM " + SqlName(view.name))) << view.place;
    for (const SchemaStatement& procedure : Schema::BuiltIn().Procedures())
        EXPECT_NO_THROW(Db().Prepare(procedure.name)) << procedure.name << " at " << procedure.place;
}

TEST_P(NewDatabase, NumbersRowsPastTheSeedAndNeverReusesAnId)
{
    const qint64 first = Db().Run("p_ins_operator", {{"@Name", "Первый"}});
    EXPECT_GT(first, 2);
    Db().Run("p_del_operator", {{"@Id", first}});
    EXPECT_GT(Db().Run("p_ins_operator", {{"@Name", "Первый"}}), first);
}

TEST_P(NewDatabase, PlainProceduresKeepTheOperationAndFillRequiredColumns)
{
    const qint64 companyId = Db().Run("p_ins_company", {{"@Name", "Было"}, {"@OperationId", 7}});
    Db().Run("p_upd_company", {{"@Id", companyId}, {"@Name", "Стало"}});
    EXPECT_EQ(Db().ScalarInt("SELECT [OperationId] FROM [company] WHERE [Name] = 'Стало'"), 7);

    const qint64 dataId = Db().Run("p_ins_profile_data", {{"@ProfileId", 1}, {"@Addition", 0.35}});
    const DbRecordset data = Db().OpenRecordset("SELECT * FROM [profile_data] WHERE [Id] = @Id", {{"@Id", dataId}});
    EXPECT_EQ(data.GetDouble("Multiplier"), 1.0);
    EXPECT_EQ(data.GetDouble("Addition"), 0.35);
}

TEST_P(NewDatabase, CountsTheKopecksOfCallsStoredBeforeTheyKeptThem)
{
    const auto kopecks = [this] {
        QStringList rows;
        for (const DbRecordset& row :
             Db().OpenRecordset("SELECT [CostKopecks], [VatKopecks] FROM [pbx_call] ORDER BY [Id]"))
            rows << QString("%1 %2").arg(row.GetInt64("CostKopecks")).arg(row.GetInt64("VatKopecks"));
        return rows.join(", ");
    };
    // As a database of before: no such columns, and a procedure that stores none.
    Db().Run("ALTER TABLE [pbx_call] DROP COLUMN [CostKopecks]; ALTER TABLE [pbx_call] DROP COLUMN [VatKopecks];"
             "UPDATE [sys_proc] SET [ProcText] = 'SELECT 1' WHERE [Name] = 'p_save_call'");
    Db().ForgetProcedures();
    Db().Run("INSERT INTO [pbx_call] ([Cost], [VatAmount]) VALUES (2.675, 0.535), (0.09499949999999999, 0.0048), "
             "(-1.005, 0)");

    KeepCallKopecks(Db());
    EXPECT_EQ(kopecks(), "268 54, 9 0, -101 0");
    EXPECT_EQ(
        Db().Run("p_save_call",
                 {{"@Duration", 0}, {"@Cost", 1.5}, {"@VatAmount", 0.3}, {"@CostKopecks", 150}, {"@VatKopecks", 30}}),
        4);
    EXPECT_EQ(kopecks(), "268 54, 9 0, -101 0, 150 30");

    // A database that keeps them is left as it is.
    Db().Run("UPDATE [pbx_call] SET [Cost] = 0");
    KeepCallKopecks(Db());
    EXPECT_EQ(kopecks(), "268 54, 9 0, -101 0, 150 30");
}

TEST_P(NewDatabase, DeletesTheDetailsAndErrorsOfACallWithIt)
{
    const qint64 callId = Db().Run("p_ins_pbx_call", {{"@OperatorId", 0}});
    Db().Run("INSERT INTO [pbx_call_info] ([CallId], [ZoneCodeId]) VALUES (@Id, 0)", {{"@Id", callId}});
    Db().Run("p_ins_pbx_call_error", {{"@PbxCallId", callId}});

    Db().Run("DELETE FROM [pbx_call]");
    EXPECT_EQ(Count("pbx_call_info"), 0);
    EXPECT_EQ(Count("pbx_call_error"), 0);
}

TEST_P(NewDatabase, GivesACallToWhoeverHeldItsExtensionOnItsDay)
{
    Db().Run("INSERT INTO [ext] ([DeviceId], [Ext], [DateFrom], [AbonentId]) VALUES "
             "(1, '101', '2026-03-01', 5), (1, '101', '2026-06-01', 7), (1, '101', '2026-08-01 10:00:00', NULL), "
             "(2, '101', '2026-04-01', 9)");
    const struct
    {
        int device;
        const char* day;
        int before;
        int after;
    } calls[] = {
        {1, "2026-02-28", 0, 0}, {1, "2026-03-01", 0, 5}, {1, "2026-05-31", 0, 5},
        {1, "2026-06-01", 0, 7}, {1, "2026-08-01", 0, 7}, {1, "2026-08-02", 0, 0},
        {2, "2026-07-01", 0, 9}, {3, "2026-07-01", 0, 0}, {1, "2026-07-01", 3, 3},
    };
    for (const auto& call : calls)
    {
        const qint64 id = Db().Run("p_ins_pbx_call", {{"@DeviceId", call.device},
                                                      {"@Ext", "101"},
                                                      {"@CallDate", At(call.day)},
                                                      {"@AbonentId", IdOrNull(call.before)}});
        Db().Run("p_update_pbx_call_AbonentId");
        EXPECT_EQ(Db().ScalarInt("SELECT [AbonentId] FROM [pbx_call] WHERE [Id] = @Id", {{"@Id", id}}), call.after)
            << "device " << call.device << " on " << call.day;
    }
}

TEST_P(NewDatabase, TakesAFurtherScriptWholeOrNamesItsFailingLine)
{
    const QString script = "CREATE TABLE [note] ([Id] ID, [Text] TEXT); -- a; comment\n"
                           "CREATE PROCEDURE p_del_note AS\n"
                           "UPDATE [note] SET [Text] = CASE WHEN [Id] = @Id THEN 'a;\nb' END;\n"
                           "SELECT COUNT(*) FROM [note];\n"
                           "END;\n"
                           "INSERT INTO [note] ([Id]) VALUES (4);\n";
    Schema broken;
    broken.AddFile("notes.sql", script + "\nINSERT INTO [nowhere] VALUES (1);");
    EXPECT_THAT(ThrownText([&] { broken.Apply(Db()); }).toStdString(), StartsWith("notes.sql:9: "));

    Schema schema;
    schema.AddFile("notes.sql", script);
    schema.Apply(Db());
    EXPECT_EQ(Db().Run("p_ins_note"), 5);
    EXPECT_EQ(Db().Run("p_del_note", {{"@Id", 4}}), 2);
    EXPECT_EQ(Db().Scalar("SELECT [Text] FROM [note] WHERE [Id] = 4"), DbValue("a;\nb"));
}

TEST_P(NewDatabase, ReadsEachDateAndTimeWrittenByHandAlikeOnBothEngines)
{
    // What a call's date, time, and date and time read as, once the engine's own client wrote the value into all three.
    const auto read = [&](int row, const char* value) -> QString {
        const QString sql =
            QString("INSERT INTO pbx_call (Ext, CallDate, CallTime, CallDateTime) VALUES ('%1', %2, %2, %2)")
                .arg(row)
                .arg(value);
        if (test::RunInShell(Installation().Address(), sql).exitCode != 0)
            return "refused";
        const DbRecordset call =
            Db().OpenRecordset("SELECT * FROM [pbx_call] WHERE [Ext] = @Ext", {{"@Ext", QString::number(row)}});
        return QString("%1 %2 %3")
            .arg(FormatDate(call.GetDateTime("CallDate")), FormatTime(call.GetTime("CallTime")),
                 FormatDateTime(call.GetDateTime("CallDateTime")));
    };

    const std::pair<const char*, const char*> cases[] = {
        // A day and its time add up to the date and time: midnight ends the day, or begins the next one.
        {"'2024-03-01 23:59:59.6'", "01.03.2024 24:00:00 02.03.2024"},
        {"'2024-03-01 24:00:00'", "01.03.2024 24:00:00 02.03.2024"},
        {"'2024-03-01 23:59:59.4999'", "01.03.2024 23:59:59 01.03.2024 23:59:59"},
        {"'2024-03-01 12:30:00.4995'", "01.03.2024 12:30:00 01.03.2024 12:30:00"},
        {"'2024-03-01 12:30:00.499999'", "01.03.2024 12:30:00 01.03.2024 12:30:00"},
        {"'2024-03-01 12:30:00.5'", "01.03.2024 12:30:01 01.03.2024 12:30:01"},
        {"'2024-03-01 12:30:59.9996'", "01.03.2024 12:31:00 01.03.2024 12:31:00"},
        {"'0001-01-01 00:00:00'", "01.01.0001 00:00:00 01.01.0001"},
        {"'9999-12-31 23:59:59'", "31.12.9999 23:59:59 31.12.9999 23:59:59"},
        {"'0300-03-01 12:00:00'", "01.03.0300 12:00:00 01.03.0300 12:00:00"},
        {"'0300-02-28 24:00:00'", "28.02.0300 24:00:00 01.03.0300"},
        {"'0300-02-29 12:00:00'", "refused"},
        {"'0000-01-01 12:00:00'", "refused"},
        {"'2024-03-01 24:00:01'", "refused"},
        {"'2024-03-01 24:00:00.5'", "refused"},
        {"'2024-03-01 24:00:00.0001'", "refused"},
        {"'2024-03-01 5'", "refused"},
        {"'2024-03-01 .5'", "refused"},
    };
    int row = 0;
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(read(++row, value), expected) << value;
}

TEST(NewDatabaseFile, KeepsOneFormOfEachDateAndTimeWhoeverWritesIt)
{
    const test::TestInstallation installation;
    // What the sqlite3 shell makes of a value written into a column: the text stored, or the statement's failure.
    const auto stored = [&](const QString& column, const char* value) {
        const QString sql =
            QString("INSERT INTO [pbx_call] ([%1], [Duration], [Cost], [VatAmount]) VALUES (%2, 0, 0, 0);"
                    "SELECT typeof([%1]) || ' ' || [%1] FROM [pbx_call] WHERE [rowid] = last_insert_rowid();")
                .arg(column, value);
        const test::ShellOutcome outcome = test::RunInShell(installation.Address(), sql);
        return outcome.output.trimmed().section('\n', -1);
    };

    // What a value becomes in a date, a time, and a date and time column; nullptr where the column refuses it.
    struct Case
    {
        const char* value;
        const char* date;
        const char* time;
        const char* dateTime;
    };
    const Case cases[] = {
        {"'2024-03-01 00:00:00'", "2024-03-01", "00:00:00", "2024-03-01"},
        {"'2024-03-01T00:00'", "2024-03-01", "00:00:00", "2024-03-01"},
        {"'2024-03-01'", "2024-03-01", "00:00:00", "2024-03-01"},
        {"'2024-03-01T10:30'", "2024-03-01", "10:30:00", "2024-03-01 10:30:00"},
        {"'2024-03-01T10:30:00'", "2024-03-01", "10:30:00", "2024-03-01 10:30:00"},
        {"'2024-03-01 10:30:00.5 '", "2024-03-01", "10:30:01", "2024-03-01 10:30:01"},
        {"'2024-03-01 23:59:59'", "2024-03-01", "23:59:59", "2024-03-01 23:59:59"},
        {"'2024-02-29 24:00:00'", "2024-02-29", "24:00:00", "2024-03-01"},
        {"2460371", "2024-03-01", nullptr, "2024-03-01 12:00:00"},
        {"2460370.5", "2024-03-01", nullptr, "2024-03-01"},
        {"'2460370.5'", "2024-03-01", nullptr, "2024-03-01"},
        {"NULL", "", "", ""},
        {"'10:30'", nullptr, "10:30:00", nullptr},
        {"'10:30:00.6'", nullptr, "10:30:01", nullptr},
        {"'23:59:59.5'", nullptr, "24:00:00", nullptr},
        {"'24:00'", nullptr, "24:00:00", nullptr},
        {"'24:00:00.000'", nullptr, "24:00:00", nullptr},
        // SQLite 3.40 writes this day as 0300-02-29, and takes that day for it.
        {"'0300-03-01'", "0300-03-01", "00:00:00", "0300-03-01"},
        {"'0300-02-28 24:00'", "0300-02-28", "24:00:00", "0300-03-01"},
        {"'0300-03-01 12:00:00.7'", "0300-03-01", "12:00:01", "0300-03-01 12:00:01"},
        {"1830692", "0300-03-01", nullptr, "0300-03-01 12:00:00"},
        {"'0300-02-29'", nullptr, nullptr, nullptr},
        {"'2024-02-30'", nullptr, nullptr, nullptr},
        {"'2024-13-01'", nullptr, nullptr, nullptr},
        {"'0000-01-01'", nullptr, nullptr, nullptr},
        {"1721059.5", nullptr, nullptr, nullptr},
        // What follows the day is a clock or nothing: SQLite would read a bare number after it as a Julian day.
        {"'2024-03-01 5'", nullptr, nullptr, nullptr},
        {"'2024-03-01 .5'", nullptr, nullptr, nullptr},
        {"'2024-03-01 10:30:'", nullptr, nullptr, nullptr},
        {"'2024-03-01 10:30:00.'", nullptr, nullptr, nullptr},
        {"'2024-03-01 1:30'", nullptr, nullptr, nullptr},
        // 24:00:00 ends the day only without a fraction, which SQLite would round away.
        {"'24:00:00.0001'", nullptr, nullptr, nullptr},
        {"'2024-03-01 24:00:00.0001'", nullptr, nullptr, nullptr},
        {"'24:30'", nullptr, nullptr, nullptr},
        {"'25:00'", nullptr, nullptr, nullptr},
        {"'now'", nullptr, nullptr, nullptr},
        {"'2024-03-01 10:30:00+03:00'", nullptr, nullptr, nullptr},
        {"'2024-03-01 10:30Z'", nullptr, nullptr, nullptr},
        {"'10:30+01:00'", nullptr, nullptr, nullptr},
        {"'01.03.2024'", nullptr, nullptr, nullptr},
        {"''", nullptr, nullptr, nullptr},
        {"1709251200", nullptr, nullptr, nullptr},
        {"45352", nullptr, nullptr, nullptr},
        {"0.5", nullptr, nullptr, nullptr},
    };
    const std::pair<const char*, const char*> columns[] = {
        {"Date", "дата вида ГГГГ-ММ-ДД."},
        {"Time", "время вида ЧЧ:ММ:СС."},
        {"DateTime", "дата и время вида ГГГГ-ММ-ДД ЧЧ:ММ:СС."},
    };
    int taken = 0;
    for (const Case& value : cases)
    {
        const char* const outcomes[] = {value.date, value.time, value.dateTime};
        for (int kind = 0; kind < 3; ++kind)
        {
            const auto [column, expectedForm] = columns[kind];
            const QString outcome = stored(QString("Call") + column, value.value);
            if (!outcomes[kind])
            {
                EXPECT_THAT(
                    outcome.toStdString(),
                    HasSubstr(
                        QString("pbx_call.Call%1 может храниться только %2").arg(column, expectedForm).toStdString()))
                    << column << ' ' << value.value;
                continue;
            }
            ++taken;
            EXPECT_EQ(outcome, *outcomes[kind] ? QString("text ") + outcomes[kind] : QString())
                << column << ' ' << value.value;
        }
    }
    EXPECT_EQ(installation.Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call]"), taken);

    // A change is kept in the one form too, and a refused one changes nothing.
    test::RunInShell(installation.Address(), "UPDATE [currency_rate] SET [DateFrom] = '1990-01-01T00:00:00'");
    EXPECT_NE(test::RunInShell(installation.Address(), "UPDATE [currency_rate] SET [DateFrom] = 'вчера'").exitCode, 0);
    EXPECT_EQ(installation.Db().Scalar("SELECT DISTINCT typeof([DateFrom]) || ' ' || [DateFrom] FROM [currency_rate]"),
              DbValue("text 1990-01-01"));
}

TEST(SchemaSource, RefusesWhatIsMalformedOrDefinedTwice)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\nCREATE VIEW [First_vw] AS SELECT 2;", "b.sql:2: имя First_vw уже определено в a.sql:1"},
        {"SELECT 1;\nSELECT 2", "b.sql:2: нет точки с запятой"},
        {"CREATE PROCEDURE p_a AS SELECT 1;\nCREATE PROCEDURE p_b AS SELECT 1;\nEND;", "b.sql:1: нет END"},
        {"CREATE TABLE [t] ([Name] VARCHAR(10));", "b.sql:1: неизвестный тип столбца [Name]"},
    };
    for (const auto& [text, message] : cases)
    {
        Schema schema;
        schema.AddFile("a.sql", "CREATE VIEW first_vw AS SELECT 1;");
        EXPECT_THAT(ThrownText([&schema, &text = text] { schema.AddFile("b.sql", text); }).toStdString(),
                    HasSubstr(message));
    }
}

} // namespace
} // namespace velmora::setup
