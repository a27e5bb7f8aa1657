#pragma once

#include "common/Exception.h"

#include <QString>

#include <vector>

namespace velmora::setup {

/// One statement of a file of the database's source.
struct SchemaStatement
{
    enum class Kind
    {
        Table,
        View,
        Procedure,
        /// An index, or rows.
        Other,
    };

    Kind kind = Kind::Other;
    /// Of the table, view or procedure, without brackets.
    QString name;
    /// Without comments and the last semicolon. Of a procedure, only its statements.
    QString sql;
    /// "views/20-calls.sql:17"
    QString place;

    /// The failure of this statement, to be thrown.
    VLMCommonException Error(const QString& text) const { return VLMCommonException(place + ": " + text); }
};

/// Cuts the text into its statements. Throws, naming the place, when one is not finished.
std::vector<SchemaStatement> ParseSchemaFile(const QString& fileName, const QString& text);

} // namespace velmora::setup
