#include "setup/schema/DateForms.h"

#include "common/Exception.h"
#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"

namespace velmora::setup {
namespace {

/// A text of SQLite's own date functions as the calendar has it. SQLite 3.40 writes the day 0300-03-01 as 0300-02-29,
/// which is not in the calendar, and so takes 0300-02-29 for a day that it writes alike. It reads and writes every
/// other day of the years 1 to 9999 right; a version that writes that day right leaves the text as it is.
QString AsInTheCalendar(const QString& sqliteDate)
{
    return QString("replace(%1, '0300-02-29', '0300-03-01')").arg(sqliteDate);
}

// In each expression %1 is the value: NEW.[column] in a trigger, [column] in a statement over the table. A column
// declared DATE, TIME or DATETIME converts a text that looks like a number into that number before a trigger sees it.

/// A text that begins with a day of the years 1 to 9999 and goes on with a time without a zone, if at all.
QString DateText(const QString& value)
{
    return QString("typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
                   "AND substr(%1, 1, 4) <> '0000' AND %2 = substr(%1, 1, 10) "
                   "AND NOT substr(%1, 11) GLOB '*[^0-9:. T]*'")
        .arg(value, AsInTheCalendar(QString("date(substr(%1, 1, 10), '+0 days')").arg(value)));
}

/// A text that is a time of day alone.
QString TimeText(const QString& value)
{
    return QString("typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9]:[0-9][0-9]*' AND NOT %1 GLOB '*[^0-9:.]*'").arg(value);
}

/// A number, which SQLite reads as a Julian day, within the years 1 to 9999.
QString JulianDay(const QString& value)
{
    return QString("typeof(%1) IN ('integer', 'real') AND datetime(%1) GLOB '[0-9][0-9][0-9][0-9]-*' "
                   "AND datetime(%1) >= '0001'")
        .arg(value);
}

/// The time of day of a date or time text, with its fraction; midnight for a date alone.
QString ClockText(const QString& value)
{
    return QString("CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-*' THEN coalesce(nullif(trim(substr(%1, 12)), ''), "
                   "'00:00') ELSE %1 END")
        .arg(value);
}

/// True for a clock "HH:MM", "HH:MM:SS" or "HH:MM:SS.F…" with digits alone, up to 24:00:00, which ends the day, as
/// PostgreSQL has them. Nothing of the text goes to SQLite's functions before it has that shape: they would read a bare
/// number as a Julian day and round a fraction to milliseconds.
QString IsClock(const QString& value)
{
    const QString clock = ClockText(value);
    const QString seconds = QString("substr(%1 || ':00', 1, 8)").arg(clock);
    return QString("%2 GLOB '[0-2][0-9]:[0-5][0-9]:[0-5][0-9]' "
                   "AND (%2 < '24' OR %2 = '24:00:00' AND NOT substr(%1, 9) GLOB '*[1-9]*') "
                   "AND (length(%1) <= 8 OR %1 GLOB '????????.[0-9]*' AND NOT substr(%1, 10) GLOB '*[^0-9]*')")
        .arg(clock, seconds);
}

/// The text up to its fraction of a second.
QString WholeSeconds(const QString& text)
{
    return QString("CASE WHEN instr(%1, '.') > 0 THEN substr(%1, 1, instr(%1, '.') - 1) ELSE %1 END").arg(text);
}

/// 1 when the fraction of a second in the text is a half or more. Its first digit decides, since SQLite would round
/// the text to milliseconds before any sum: 0.4999 is below a half.
QString HalfOrMore(const QString& text)
{
    return QString("(instr(%1, '.') > 0 AND substr(%1, instr(%1, '.') + 1, 1) >= '5')").arg(text);
}

/// An expression over [Whole] and [Up], the text's whole seconds and whether its fraction rounds them up.
QString Rounded(const QString& text, const QString& expression)
{
    return QString("(SELECT %1 FROM (SELECT %2 AS [Whole], %3 AS [Up] FROM (SELECT %4 AS [Text])))")
        .arg(expression, WholeSeconds("[Text]"), HalfOrMore("[Text]"), text);
}

/// True for the one form and for NULL. Cheap: it runs for every row written.
QString IsInOneForm(DbType type, const QString& value)
{
    switch (type)
    {
    case DbType::Date:
        return QString("(%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-*' AND %1 >= '0001' AND %1 IS %2)")
            .arg(value, AsInTheCalendar(QString("date(%1, '+0 days')").arg(value)));
    case DbType::Time:
        return QString("(%1 IS NULL OR %1 GLOB '[0-9][0-9]:*' AND (%1 IS time(%1, '+0 seconds') OR %1 IS '24:00:00'))")
            .arg(value);
    default:
        return QString("(%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-*' AND %1 >= '0001' AND %1 IS %2)")
            .arg(value, AsInTheCalendar(QString("replace(datetime(%1, '+0 seconds'), ' 00:00:00', '')").arg(value)));
    }
}

/// The value in the one form; NULL for a value that can't be read. The rule is PostgreSQL's, so that both engines read
/// each value alike: a date keeps its day whatever the time; a time is rounded to the second, halves up, and one that
/// reaches midnight is 24:00:00, the end of its day; a date and time is rounded so too, and goes on to the next day.
QString InOneForm(DbType type, const QString& value)
{
    switch (type)
    {
    case DbType::Date:
        return QString("CASE WHEN %2 AND %3 THEN substr(%1, 1, 10) WHEN %4 THEN %5 END")
            .arg(value, DateText(value), IsClock(value), JulianDay(value),
                 AsInTheCalendar(QString("date(%1)").arg(value)));
    case DbType::Time:
        return QString("CASE WHEN (%1 OR %2) AND %3 THEN %4 END")
            .arg(TimeText(value), DateText(value), IsClock(value),
                 Rounded(ClockText(value), "CASE WHEN time([Whole]) = '24:00:00' OR time([Whole]) = '23:59:59' AND "
                                           "[Up] THEN '24:00:00' ELSE time([Whole], '+' || [Up] || ' seconds') END"));
    default:
        return QString("CASE WHEN %1 AND %2 THEN %3 WHEN %4 THEN %5 END")
            .arg(DateText(value), IsClock(value),
                 Rounded(value,
                         AsInTheCalendar("replace(datetime([Whole], '+' || [Up] || ' seconds'), ' 00:00:00', '')")),
                 JulianDay(value),
                 AsInTheCalendar(QString("replace(datetime(%1, '+0.5 seconds'), ' 00:00:00', '')").arg(value)));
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
    const DbRecordset row =
        db.OpenRecordset(QString("SELECT [rowid] AS [Row], CAST(%1 AS TEXT) AS [Value] FROM %2 "
                                 "WHERE NOT %3 AND (%4) IS NULL LIMIT 1")
                             .arg(name, SqlName(table), IsInOneForm(column.type, name), InOneForm(column.type, name)));
    if (!row.IsEOF())
    {
        throw VLMCommonException(QString("В таблице %1, в строке %2, в столбце %3 хранится \"%4\", а не %5.")
                                     .arg(table, QString::number(row.GetInt64("Row")), column.name,
                                          row.GetString("Value"), ExpectedForm(column.type)));
    }
}

void RewriteOtherForms(DbConnection& db, const QString& table, std::span<const DatedColumn> columns)
{
    QStringList assignments, inOneForm;
    for (const DatedColumn& column : columns)
    {
        const QString name = SqlName(column.name);
        assignments << name + " = " + InOneForm(column.type, name);
        inOneForm << IsInOneForm(column.type, name);
    }
    db.Run(QString("UPDATE %1 SET %2 WHERE NOT (%3)")
               .arg(SqlName(table), assignments.join(", "), inOneForm.join(" AND ")));
}

} // namespace

QStringList DateFormTriggers(const QString& table, std::span<const DatedColumn> columns)
{
    if (columns.empty())
        return {};

    QStringList names, inOneForm, assignments;
    for (const DatedColumn& column : columns)
    {
        const QString name = SqlName(column.name);
        const QString refusal =
            QString("В столбце %1.%2 может храниться только %3.").arg(table, column.name, ExpectedForm(column.type));
        names << name;
        inOneForm << IsInOneForm(column.type, "NEW." + name);
        assignments << QString("%1 = CASE WHEN %1 IS NOT NULL THEN COALESCE(%2, RAISE(ABORT, %3)) END")
                           .arg(name, InOneForm(column.type, name), SqlLiteral(refusal));
    }

    // Written in another form, the row is changed at once after its statement wrote it.
    const QString body = QString("WHEN NOT (%1) BEGIN UPDATE %2 SET %3 WHERE [rowid] = NEW.[rowid]; END")
                             .arg(inOneForm.join(" AND "), SqlName(table), assignments.join(", "));
    const QString onInsert = SqlName(table + "_dates_on_insert");
    const QString onUpdate = SqlName(table + "_dates_on_update");
    return {
        "DROP TRIGGER IF EXISTS " + onInsert,
        "DROP TRIGGER IF EXISTS " + onUpdate,
        QString("CREATE TRIGGER %1 AFTER INSERT ON %2 %3").arg(onInsert, SqlName(table), body),
        QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 %4").arg(onUpdate, names.join(", "), SqlName(table), body),
    };
}

void KeepOneDateForm(DbConnection& db)
{
    if (db.GetProviderKind() != DbKind::Sqlite)
        return;

    DbTransaction transaction(db);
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
