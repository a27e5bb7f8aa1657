#pragma once

#include <QHash>
#include <QString>

namespace velmora {
class DbConnection;
}

namespace velmora::phone {

/// The names that the ids of a table stand for.
class CIdNameMap
{
public:
    /// Reads the columns `Id` and `Name`; of two rows with one id the later counts.
    void Load(DbConnection& db, const QString& sql);
    /// Empty for an unknown id.
    QString Lookup(int id) const { return m_names.value(id); }

private:
    QHash<int, QString> m_names;
};

/// What turns the numbers of a call into words.
struct NameTables
{
    CIdNameMap callReasonNames;
    CIdNameMap callOriginNames;
    /// Subscribers by their extension, which is in lower case.
    QHash<QString, QString> extAbonentNames;

    static NameTables Load(DbConnection& db);
};

} // namespace velmora::phone
