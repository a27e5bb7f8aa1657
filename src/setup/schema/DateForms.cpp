#include "setup/schema/DateForms.h"

#include "common/Exception.h"
#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"

namespace velmora::setup {
namespace {

/// The table through which every trigger reads a value written in another form. A trigger puts its row's values in,
/// with their kinds, takes out the `[Form]` of each and leaves the table empty again. The reading is written once, in
/// its generated columns, and not in each trigger: SQLite keeps every trigger parsed on every connection, and compiles
/// it into every statement that writes its table.
constexpr const char* ReadingTable = "[dated_value]";

/// A text of SQLite's own date functions as the calendar has it. SQLite 3.40 writes the day 0300-03-01 as 0300-02-29,
/// which is not in the calendar, and so takes 0300-02-29 for a day that it writes alike. It reads and writes every
/// other day of the years 1 to 9999 right; a version that writes that day right leaves the text as it is.
QString AsInTheCalendar(const QString& sqliteDate)
{
    return QString("replace(%1, '0300-02-29', '0300-03-01')").arg(sqliteDate);
}

// The generated columns of the reading table. [Value] is the value written, [Kind] the type of its column. A column
// declared DATE, TIME or DATETIME converts a text that looks like a number into that number before a trigger sees it.

/// The day that a text begins with; for a time of day alone in a time column, a day that is surely in the calendar.
constexpr const char* ValueDay = "CASE WHEN [Value] GLOB '[0-9][0-9][0-9][0-9]-*' THEN substr([Value], 1, 10) "
                                 "WHEN [Kind] = 'TIME' AND [Value] GLOB '[0-9][0-9]:*' THEN '0001-01-01' END";

/// The time of day as written: the text of a time alone, or what follows its day after a blank or a "T"; midnight for a
/// day alone.
constexpr const char* ValueClock = "CASE WHEN [Value] GLOB '[0-9][0-9]:*' THEN [Value] "
                                   "WHEN trim(substr([Value], 11, 1), ' T') = '' "
                                   "THEN coalesce(nullif(trim(substr([Value], 12)), ''), '00:00') END";

/// The whole seconds of the clock, "HH:MM:SS".
constexpr const char* ClockSeconds = "substr([Clock] || ':00', 1, 8)";

/// 1 when the clock's fraction of a second is a half or more. Its first digit decides: SQLite would round the text to
/// milliseconds before any sum, and 0.4999 is below a half.
constexpr const char* ClockRoundsUp = "substr([Clock], 10, 1) >= '5'";

/// True for a day of the calendar in the years 1 to 9999 and a clock "HH:MM", "HH:MM:SS" or "HH:MM:SS.F…" with digits
/// alone, up to 24:00:00, which ends the day, as PostgreSQL has it. Nothing of the text goes to SQLite's functions
/// before it has that shape: they would read a bare number as a Julian day and round a fraction to milliseconds.
QString IsReadable()
{
    return QString("[Day] >= '0001' AND [Day] IS %1 "
                   "AND [Seconds] GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' "
                   "AND ([Seconds] < '24' OR [Seconds] = '24:00:00' AND NOT substr([Clock], 9) GLOB '*[1-9]*') "
                   "AND (length([Clock]) <= 8 OR [Clock] GLOB '????????.[0-9]*' AND NOT substr([Clock], 10) GLOB "
                   "'*[^0-9]*')")
        .arg(AsInTheCalendar("date([Day], '+0 days')"));
}

/// The value in the one form; NULL for a value that can't be read. The rule is PostgreSQL's, so that both engines read
/// each value alike: a date keeps its day whatever the time; a time is rounded to the second, halves up, and one that
/// reaches midnight is 24:00:00, the end of its day; a date and time is rounded so too, and goes on to the next day. A
/// number is a Julian day, in a date or a date and time column.
QString OneForm()
{
    const QString julianDay = AsInTheCalendar("CASE [Kind] WHEN 'DATE' THEN date([Value]) "
                                              "ELSE replace(datetime([Value], '+0.5 seconds'), ' 00:00:00', '') END");
    const QString dateTime = AsInTheCalendar("datetime([Day] || ' ' || [Seconds], '+' || [RoundsUp] || ' seconds')");
    return QString("CASE WHEN typeof([Value]) = 'integer' OR typeof([Value]) = 'real' THEN "
                   "CASE WHEN [Kind] <> 'TIME' AND datetime([Value]) >= '0001' THEN %1 END "
                   "WHEN [Readable] THEN CASE [Kind] WHEN 'DATE' THEN [Day] "
                   "WHEN 'TIME' THEN CASE WHEN [Seconds] = '24:00:00' OR [RoundsUp] AND [Seconds] = '23:59:59' "
                   "THEN '24:00:00' ELSE time([Seconds], '+' || [RoundsUp] || ' seconds') END "
                   "ELSE replace(%2, ' 00:00:00', '') END END")
        .arg(julianDay, dateTime);
}

QString KindName(DbType type)
{
    switch (type)
    {
    case DbType::Date:
        return "DATE";
    case DbType::Time:
        return "TIME";
    default:
        return "DATETIME";
    }
}

/// True for the one form and for NULL. Cheap: it runs for every row written, and takes each value that the database
/// layer writes.
QString IsInOneForm(DbType type, const QString& value)
{
    switch (type)
    {
    case DbType::Date:
        return QString("(%1 IS NULL OR %1 >= '0001' AND %1 IS %2)")
            .arg(value, AsInTheCalendar(QString("date(%1, '+0 days')").arg(value)));
    case DbType::Time:
        return QString("(%1 IS NULL OR %1 IS time(%1, '+0 seconds') OR %1 IS '24:00:00')").arg(value);
    default:
        return QString("(%1 IS NULL OR %1 >= '0001' AND %1 IS %2)")
            .arg(value, AsInTheCalendar(QString("replace(datetime(%1, '+0 seconds'), ' 00:00:00', '')").arg(value)));
    }
}

QString ExpectedForm(DbType type)
{
    switch (type)
    {
    case DbType::Date:
        return "дата вида ГГГГ-ММ-ДД";
    case DbType::Time:
        return "время вида ЧЧ:ММ:СС";
    default:
        return "дата и время вида ГГГГ-ММ-ДД ЧЧ:ММ:СС";
    }
}

std::vector<DatedColumn> DatedColumnsOf(DbConnection& db, const QString& table)
{
    const DbRecordset shape = db.OpenRecordset(QString("SELECT * FROM %1 LIMIT 0").arg(SqlName(table)));
    std::vector<DatedColumn> columns;
    for (int index = 0; index < shape.GetFieldCount(); ++index)
    {
        const DbType type = shape.GetFieldType(index);
        if (type == DbType::Date || type == DbType::Time || type == DbType::DateTime)
            columns.push_back({shape.GetFieldName(index), type});
    }
    return columns;
}

void RefuseUnreadable(DbConnection& db, const QString& table, const DatedColumn& column)
{
    const QString name = SqlName(column.name);
    db.Run(QString("INSERT INTO %1 ([Name], [Kind], [Value]) SELECT [rowid], %2, %3 FROM %4 WHERE NOT %5")
               .arg(ReadingTable, SqlLiteral(KindName(column.type)), name, SqlName(table),
                    IsInOneForm(column.type, name)));
    const DbRecordset row = db.OpenRecordset(
        QString("SELECT [Name] AS [Row], CAST([Value] AS TEXT) AS [Value] FROM %1 WHERE [Form] IS NULL LIMIT 1")
            .arg(ReadingTable));
    if (!row.IsEOF())
    {
        throw VLMCommonException(
            QString("В таблице %1, в строке %2, в столбце %3 хранится \"%4\", а не %5.")
                .arg(table, row.GetString("Row"), column.name, row.GetString("Value"), ExpectedForm(column.type)));
    }
    db.Run(QString("DELETE FROM %1").arg(ReadingTable));
}

/// Has the table's triggers rewrite each row that holds a value in another form.
void RewriteOtherForms(DbConnection& db, const QString& table, std::span<const DatedColumn> columns)
{
    QStringList inOneForm;
    for (const DatedColumn& column : columns)
        inOneForm << IsInOneForm(column.type, SqlName(column.name));
    const QString first = SqlName(columns.front().name);
    db.Run(QString("UPDATE %1 SET %2 = %2 WHERE NOT (%3)").arg(SqlName(table), first, inOneForm.join(" AND ")));
}

} // namespace

QStringList DateFormReading()
{
    return {
        QString("DROP TABLE IF EXISTS %1").arg(ReadingTable),
        QString("CREATE TABLE %1 ([Name] TEXT, [Kind] TEXT, [Value], [Day] AS (%2) STORED, [Clock] AS (%3) STORED, "
                "[Seconds] AS (%4) STORED, [RoundsUp] AS (%5) STORED, [Readable] AS (%6) STORED, "
                "[Form] AS (%7) STORED)")
            .arg(ReadingTable, ValueDay, ValueClock, ClockSeconds, ClockRoundsUp, IsReadable(), OneForm()),
    };
}

QStringList DateFormTriggers(const QString& table, std::span<const DatedColumn> columns)
{
    if (columns.empty())
        return {};

    QStringList names, inOneForm, values, assignments;
    for (const DatedColumn& column : columns)
    {
        const QString name = SqlName(column.name);
        const QString refusal =
            QString("В столбце %1.%2 может храниться только %3.").arg(table, column.name, ExpectedForm(column.type));
        names << name;
        inOneForm << IsInOneForm(column.type, "NEW." + name);
        values << QString("(%1, %2, NEW.%3)").arg(SqlLiteral(column.name), SqlLiteral(KindName(column.type)), name);
        assignments << QString("%1 = (SELECT ifnull([Form], RAISE(ABORT, %2)) FROM %3 "
                               "WHERE [Name] = %4 AND [Value] NOT NULL)")
                           .arg(name, SqlLiteral(refusal), ReadingTable, SqlLiteral(column.name));
    }

    // A row written in another form is changed at once after its statement wrote it. An insert has the update trigger
    // do it, so that the statements that read the values are written once; with recursive triggers on, the update
    // that they make fires its trigger again, which finds every value in the one form.
    const QString when = QString("WHEN NOT (%1)").arg(inOneForm.join(" AND "));
    const QString onInsert = SqlName(table + "_dates_on_insert");
    const QString onUpdate = SqlName(table + "_dates_on_update");
    return {
        "DROP TRIGGER IF EXISTS " + onInsert,
        "DROP TRIGGER IF EXISTS " + onUpdate,
        QString("CREATE TRIGGER %1 AFTER INSERT ON %2 %3 BEGIN UPDATE %2 SET %4 = %4 WHERE [rowid] = NEW.[rowid]; END")
            .arg(onInsert, SqlName(table), when, names.front()),
        QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 %4 BEGIN "
                "INSERT INTO %5 ([Name], [Kind], [Value]) VALUES %6; "
                "UPDATE %3 SET %7 WHERE [rowid] = NEW.[rowid]; "
                "DELETE FROM %5; END")
            .arg(onUpdate, names.join(", "), SqlName(table), when, ReadingTable, values.join(", "),
                 assignments.join(", ")),
    };
}

void KeepOneDateForm(DbConnection& db)
{
    if (db.GetProviderKind() != DbKind::Sqlite)
        return;

    DbTransaction transaction(db);
    for (const QString& statement : DateFormReading())
        db.Run(statement);

    QStringList tables;
    for (const DbRecordset& row : db.OpenRecordset("SELECT [name] FROM [sqlite_master] WHERE [type] = 'table' "
                                                   "AND [name] NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY [name]"))
        tables << row.GetString("name");

    for (const QString& table : tables)
    {
        const std::vector<DatedColumn> columns = DatedColumnsOf(db, table);
        if (columns.empty())
            continue;
        for (const DatedColumn& column : columns)
            RefuseUnreadable(db, table, column);
        for (const QString& statement : DateFormTriggers(table, columns))
            db.Run(statement);
        RewriteOtherForms(db, table, columns);
    }
    transaction.Commit();
}

} // namespace velmora::setup
