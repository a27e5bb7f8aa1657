#pragma once

#include <QString>

#include <optional>

namespace velmora {
class DbConnection;
}

namespace velmora::grid {

/// A row of `md_table`.
struct CGridTableDef
{
    QString name;
    QString displayName;
    QString dbTableName;
    QString selectQuery;
    QString insertQuery;
    QString updateQuery;
    QString deleteQuery;
    QString refreshQuery;
    bool canAppend = false;
    bool canDelete = false;
    bool readOnly = false;
    int version = 0;

    /// Nothing when there is no such row.
    static std::optional<CGridTableDef> Load(DbConnection& db, const QString& name);

    /// The user's file of this table with that extension.
    QString UserFile(const QString& userDir, const QString& extension) const;
};

} // namespace velmora::grid
