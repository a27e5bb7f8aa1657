#pragma once

#include <QString>

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::phone {

class ClientSettings;

/// A number of the phone book in the form in which this office dials it.
struct ContactNumber
{
    int id = 0;
    QString dialString;
    QString typeName;
    QString note;
};

struct FoundNumber
{
    QString name;
    QString company;
    QString dialString;
    QString typeName;
};

std::vector<ContactNumber> LoadContactNumbers(DbConnection& db, const ClientSettings& settings, int contactId);
/// The numbers of the contacts whose name or company contains the text; none for fewer than three characters.
std::vector<FoundNumber> SearchContactNumbers(DbConnection& db, const ClientSettings& settings, const QString& text);

} // namespace velmora::phone
