#pragma once

#include "setup/schema/DateForms.h"
#include "setup/schema/SchemaFile.h"

#include <QStringList>

namespace velmora {
class SqlDialect;
}

namespace velmora::setup {

/// A CREATE TABLE statement with logical column types, and what follows from it.
class TableDefinition
{
public:
    /// Throws for a column of an unknown type.
    explicit TableDefinition(SchemaStatement statement);

    /// The statement as the engine takes it.
    QString CreateSql(const SqlDialect& dialect) const;
    /// Whether the database numbers the rows.
    bool HasId() const;
    /// `p_ins_`, `p_upd_` and `p_del_`; none for a table without an id.
    std::vector<SchemaStatement> PlainProcedures() const;
    /// The columns of the types DATE, TIME and DATETIME.
    std::vector<DatedColumn> DatedColumns() const;

private:
    struct Column
    {
        /// With its brackets.
        QString name;
        QString type;
        QString constraints;

        bool IsWritable() const;
        /// What a procedure stores in the column.
        QString Value() const;
    };

    SchemaStatement m_statement;
    std::vector<Column> m_columns;
    QStringList m_constraints;
};

} // namespace velmora::setup
