#pragma once

#include <QString>

namespace velmora {
class DbConnection;
struct DialSettings;
} // namespace velmora

namespace velmora::phonebook {

/// A contact's telephone number.
struct CPhonebookPhone
{
    /// 0 until it is stored.
    int id = 0;
    int contactId = 0;
    int typeId = 0;
    QString phone;
    QString countryCode;
    QString cityCode;
    QString regionCode;
    QString note;

    /// An empty record when there is no such row.
    static CPhonebookPhone Load(DbConnection& db, int id);
    /// Removes the number; the calls linked to its contact stay linked.
    static void Delete(DbConnection& db, int id);

    /// The number as calls hold it: without hyphens and blanks.
    QString BareNumber() const;
    /// Gives each empty code the office's own.
    void ApplyDefaultCodes(const DialSettings& dialing);
    /// Inserts or updates the number and links its calls to the contact, all or nothing. An empty number, and one that
    /// a contact has already, is refused with an exception that tells the user so.
    void Save(DbConnection& db);

private:
    void CheckDuplicate(DbConnection& db) const;
    int Store(DbConnection& db) const;
    void RelinkCalls(DbConnection& db) const;
};

} // namespace velmora::phonebook
