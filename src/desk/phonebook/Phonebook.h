#pragma once

#include <QList>
#include <QString>

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::phonebook {

/// An id of 0 or less is a record that is not stored yet, or no reference.
struct Contact
{
    int id = 0;
    int companyId = 0;
    int categoryId = 0;
    QString name, department, jobTitle, email, address, ext, roomNo, note;
    QList<int> listIds;
};

struct Company
{
    int id = 0;
    QString name, country, city, email, address, web, note;
};

/// The two ways to sort contacts, each a table of names.
enum class Grouping
{
    Category,
    List,
};

/// Which contacts to look for. An id of 0 and a text of fewer than three characters ask for nothing.
struct ContactFilter
{
    int contactId = 0;
    int categoryId = 0;
    int listId = 0;
    QString name;
    QString company;
};

/// A contact as lists show it.
struct ContactSummary
{
    int id = 0;
    QString name, company, category, jobTitle, department, note;

    /// "Имя (Компания)", or the name alone.
    QString DisplayName() const { return company.isEmpty() ? name : name + " (" + company + ")"; }
};

/// The stored contacts with their companies, categories and lists. Each `Save…` returns the record's id.
class Phonebook
{
public:
    explicit Phonebook(DbConnection& db)
        : m_db(db)
    {}

    /// By name. A filter that asks for nothing finds nobody.
    std::vector<ContactSummary> FindContacts(const ContactFilter& filter) const;

    /// An empty contact when there is no such row.
    Contact LoadContact(int id) const;
    /// The contact and its lists, all or nothing.
    int SaveContact(const Contact& contact);
    /// Its numbers and its places on lists go with it; its calls stay, without a contact.
    void DeleteContact(int id);

    /// Empty but for the id when there is no such row.
    Company LoadCompany(int id) const;
    int SaveCompany(const Company& company);

    int SaveName(Grouping grouping, int id, const QString& name);

private:
    DbConnection& m_db;
};

} // namespace velmora::phonebook
