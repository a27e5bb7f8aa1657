#include "setup/schema/Schema.h"

#include "common/Files.h"
#include "common/db/DbCommand.h"
#include "common/db/DbException.h"
#include "common/db/DbTransaction.h"
#include "common/db/SqlText.h"
#include "setup/schema/DateForms.h"
#include "setup/schema/TableDefinition.h"

#include <QDir>

#include <algorithm>
#include <iterator>

namespace velmora::setup {
namespace {

using Kind = SchemaStatement::Kind;

void RunAt(DbConnection& db, const SchemaStatement& statement, const QString& sql)
{
    try
    {
        db.Run(sql);
    }
    catch (const DbException& error)
    {
        throw statement.Error(error.GetMessage());
    }
}

/// PostgreSQL's counters take no notice of rows that bring their own ids.
void MoveCountersPastStoredIds(DbConnection& db, const QStringList& tables)
{
    if (db.GetProviderKind() != DbKind::Postgres || tables.isEmpty())
        return;

    QStringList moves;
    for (const QString& table : tables)
    {
        moves << QString("SELECT setval(pg_get_serial_sequence(quote_ident(%1), 'id'), MAX([Id])) FROM %2")
                     .arg(SqlLiteral(table.toLower()), SqlName(table));
    }
    db.OpenRecordset(moves.join(" UNION ALL "));
}

Schema LoadBuiltIn()
{
    Schema schema;
    for (const QString folder : {"tables/", "views/", "procedures/", "seed/", "metadata/"})
    {
        const QDir files(":/database/" + folder);
        for (const QString& name : files.entryList(QDir::Files, QDir::Name))
            schema.AddFile(folder + name, QString::fromUtf8(ReadWholeFile(files.filePath(name))));
    }
    return schema;
}

} // namespace

const Schema& Schema::BuiltIn()
{
    static const Schema schema = LoadBuiltIn();
    return schema;
}

Schema Schema::CustomerPlugin()
{
    const QString fileName = "optional/customer-plugin.sql";
    Schema schema;
    schema.AddFile(fileName, QString::fromUtf8(ReadWholeFile(":/database/" + fileName)));
    return schema;
}

void Schema::AddFile(const QString& fileName, const QString& text)
{
    for (const SchemaStatement& statement : m_files.emplace_back(ParseSchemaFile(fileName, text)))
    {
        if (statement.kind == Kind::Other)
            continue;

        const QString key = statement.name.toLower();
        if (m_places.contains(key))
            throw statement.Error(QString("имя %1 уже определено в %2").arg(statement.name, m_places[key]));
        m_places[key] = statement.place;

        if (statement.kind == Kind::Procedure)
            m_procedures[key] = statement;
        if (statement.kind == Kind::Table)
        {
            for (const SchemaStatement& plain : TableDefinition(statement).PlainProcedures())
                m_procedures.try_emplace(plain.name.toLower(), plain);
        }
    }
}

void Schema::Apply(DbConnection& db) const
{
    DbTransaction transaction(db);
    if (db.GetProviderKind() == DbKind::Sqlite)
    {
        for (const QString& statement : DateFormReading())
            db.Run(statement);
    }
    QStringList numberedTables;
    for (const std::vector<SchemaStatement>& file : m_files)
    {
        bool addsRows = false;
        for (const SchemaStatement& statement : file)
        {
            if (statement.kind == Kind::Table)
            {
                const TableDefinition table(statement);
                RunAt(db, statement, table.CreateSql(db.Dialect()));
                if (db.GetProviderKind() == DbKind::Sqlite)
                {
                    for (const QString& trigger : DateFormTriggers(statement.name, table.DatedColumns()))
                        RunAt(db, statement, trigger);
                }
                if (table.HasId())
                    numberedTables << statement.name;
            }
            else if (statement.kind != Kind::Procedure)
            {
                RunAt(db, statement, statement.sql);
                addsRows |= statement.sql.contains("INSERT INTO", Qt::CaseInsensitive);
            }
        }
        if (addsRows)
            MoveCountersPastStoredIds(db, numberedTables);
    }
    StoreProcedures(db);
    transaction.Commit();
}

void Schema::RestoreViewsAndProcedures(DbConnection& db) const
{
    DbTransaction transaction(db);
    for (const SchemaStatement& view : Views())
    {
        RunAt(db, view, "DROP VIEW IF EXISTS " + SqlName(view.name));
        RunAt(db, view, view.sql);
    }
    StoreProcedures(db);
    transaction.Commit();
}

void Schema::RenewOwnReports(DbConnection& db) const
{
    const QString ownRows = "INSERT INTO [report] ";
    DbTransaction transaction(db);
    db.Run("CREATE TEMP TABLE [own_report] AS SELECT * FROM [report] WHERE 0 = 1");
    for (const std::vector<SchemaStatement>& file : m_files)
    {
        for (const SchemaStatement& statement : file)
        {
            if (statement.kind == Kind::Other && statement.sql.startsWith(ownRows, Qt::CaseInsensitive))
                RunAt(db, statement, "INSERT INTO [own_report] " + statement.sql.sliced(ownRows.size()));
        }
    }
    db.Run("UPDATE [report] SET [File] = own.[File], [Fields] = own.[Fields], [GroupBy] = own.[GroupBy], "
           "[OrderBy] = own.[OrderBy], [GroupTree] = own.[GroupTree] FROM [own_report] own "
           "WHERE own.[AppId] = [report].[AppId] AND own.[SystemName] = [report].[SystemName]");
    db.Run("DROP TABLE [own_report]");
    transaction.Commit();
}

std::vector<SchemaStatement> Schema::Views() const
{
    std::vector<SchemaStatement> views;
    for (const std::vector<SchemaStatement>& file : m_files)
    {
        std::ranges::copy_if(file, std::back_inserter(views),
                             [](const SchemaStatement& statement) { return statement.kind == Kind::View; });
    }
    return views;
}

std::vector<SchemaStatement> Schema::Procedures() const
{
    std::vector<SchemaStatement> procedures;
    for (const auto& [key, procedure] : m_procedures)
        procedures.push_back(procedure);
    return procedures;
}

void Schema::StoreProcedures(DbConnection& db) const
{
    DbCommand store(db, "INSERT INTO [sys_proc] ([Name], [ProcText]) VALUES (@Name, @ProcText) "
                        "ON CONFLICT ([Name]) DO UPDATE SET [ProcText] = excluded.[ProcText]");
    for (const SchemaStatement& procedure : Procedures())
    {
        store.SetParams({{"@Name", procedure.name}, {"@ProcText", procedure.sql}});
        store.Execute();
    }
    db.ForgetProcedures();
}

} // namespace velmora::setup
