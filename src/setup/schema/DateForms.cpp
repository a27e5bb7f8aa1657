#include "setup/schema/DateForms.h"

#include "common/Exception.h"
#include "common/db/DbConnection.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"

namespace velmora::setup {
namespace {

// In each expression %1 is the value: NEW.[column] in a trigger, [column] in a statement over the table. A column
// declared DATE, TIME or DATETIME converts a text that looks like a number into that number before a trigger sees it.

/// A text that begins with a day of the calendar and goes on with a time without a zone, if at all.
QString DateText(const QString& value)
{
    return QString("typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' "
                   "AND date(substr(%1, 1, 10), '+0 days') = substr(%1, 1, 10) "
                   "AND NOT substr(%1, 11) GLOB '*[^0-9:. T]*'")
        .arg(value);
}

/// A number, which SQLite reads as a Julian day, within the years that have four digits.
QString JulianDay(const QString& value)
{
    return QString("typeof(%1) IN ('integer', 'real') AND datetime(%1) GLOB '[0-9][0-9][0-9][0-9]-*'").arg(value);
}

/// True for the one form and for NULL. Cheap: it runs for every row written.
QString IsInOneForm(DbType type, const QString& value)
{
    switch (type)
    {
    case DbType::Date:
        return QString("(%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-*' AND %1 IS date(%1, '+0 days'))").arg(value);
    case DbType::Time:
        return QString("(%1 IS NULL OR %1 GLOB '[0-9][0-9]:*' AND %1 IS time(%1, '+0 seconds'))").arg(value);
    default:
        return QString("(%1 IS NULL OR %1 GLOB '[0-9][0-9][0-9][0-9]-*' "
                       "AND %1 IS replace(datetime(%1, '+0 seconds'), ' 00:00:00', ''))")
            .arg(value);
    }
}

/// The value in the one form; NULL for a value that can't be read. Fractions of a second are rounded, halves up,
/// and 24:00:00 is the next midnight, as PostgreSQL has them.
QString InOneForm(DbType type, const QString& value)
{
    switch (type)
    {
    case DbType::Date:
        return QString("CASE WHEN %2 OR %3 THEN date(%1, '+0 days') END").arg(value, DateText(value), JulianDay(value));
    case DbType::Time:
        return QString("CASE WHEN typeof(%1) = 'text' AND %1 GLOB '[0-9][0-9]:[0-9][0-9]*' "
                       "AND NOT %1 GLOB '*[^0-9:.]*' OR %2 THEN time(%1, '+0.5 seconds') END")
            .arg(value, DateText(value));
    default:
        return QString("CASE WHEN %2 OR %3 THEN replace(datetime(%1, '+0.5 seconds'), ' 00:00:00', '') END")
            .arg(value, DateText(value), JulianDay(value));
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
