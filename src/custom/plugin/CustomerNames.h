#pragma once

class QComboBox;
class QString;

namespace velmora {
class DbConnection;
}

namespace velmora::custom {

/// Appends the names of one of the customer's tables in their order, each with its id as the data. Throws DbException.
void AddNames(QComboBox& combo, DbConnection& db, const QString& table);

} // namespace velmora::custom
