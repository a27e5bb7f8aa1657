#pragma once

#include "setup/schema/SchemaFile.h"

#include <QHash>

#include <map>

namespace velmora {
class DbConnection;
}

namespace velmora::setup {

/// Tables, views, procedures and rows as source files define them. Every failure names its file and line.
class Schema
{
public:
    /// The suite's own: the folder "database" as it was at the build.
    static const Schema& BuiltIn();
    /// What switches on the customer plug-in in a database that has the built-in schema.
    static Schema CustomerPlugin();

    /// Files are applied in the order in which they are added. Throws for a name that is defined already.
    void AddFile(const QString& fileName, const QString& text);

    /// Creates everything, in one transaction.
    void Apply(DbConnection& db) const;
    /// Replaces the views and procedures of these names in an existing file database, in one transaction.
    void RestoreViewsAndProcedures(DbConnection& db) const;
    /// Creates the tables that an existing file database lacks, with their indexes, as `Apply` would, in one
    /// transaction: those that came after the version it was made in.
    void AddMissingTables(DbConnection& db) const;
    /// Stores these procedures over those of the same names in an existing database.
    void StoreProcedures(DbConnection& db) const;
    /// Gives the suite's own reports in an existing database the select lists, orders and layout files of these rows,
    /// which the layouts installed beside the programs read. Reports that the rows don't name stay as they are.
    void RenewOwnReports(DbConnection& db) const;

    std::vector<SchemaStatement> Views() const;
    /// Those that are written out, and the plain ones of each table that they don't replace.
    std::vector<SchemaStatement> Procedures() const;

private:
    std::vector<std::vector<SchemaStatement>> m_files;
    /// Where each name, in lower case, is defined.
    QHash<QString, QString> m_places;
    /// By their names in lower case.
    std::map<QString, SchemaStatement> m_procedures;
};

} // namespace velmora::setup
