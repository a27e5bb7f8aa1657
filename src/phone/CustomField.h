#pragma once

#include <QString>

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::phone {

/// A customer's own column of a list of calls: a row of `custom_field`.
struct CustomField
{
    /// The SQL expression; empty for a column that the base table has under `displayAsName`.
    QString fullName;
    /// The name of the column, and of the value in a call.
    QString displayAsName;
    QString caption;
    /// "int" or "string"; a field of any other type stays empty.
    QString type;
};

std::vector<CustomField> LoadCustomFields(DbConnection& db, const QString& baseTable);

} // namespace velmora::phone
