#pragma once

#include <QString>

namespace velmora {
class DbConnection;
}

namespace velmora::hub {

struct PartyNumber;

/// What the database knows of the other party's number.
struct PartyNames
{
    int phonebookId = -1;
    QString contact;
    QString company;
    int categoryId = 0;
    QString category;

    QString country;
    QString city;
    QString region;
};

/// Both throw DbException.
PartyNames FindInPhonebook(DbConnection& db, const PartyNumber& number);
/// The subscriber who was given the extension last; -1 for none.
int FindAbonent(DbConnection& db, const QString& ext);

} // namespace velmora::hub
