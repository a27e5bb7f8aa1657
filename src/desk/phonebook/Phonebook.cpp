#include "desk/phonebook/Phonebook.h"

#include "common/db/DbTransaction.h"
#include "common/db/QueryBuilder.h"
#include "desk/phonebook/SaveRecord.h"

namespace velmora::phonebook {

namespace {

constexpr int ShortestSearchText = 3;

} // namespace

std::vector<ContactSummary> Phonebook::FindContacts(const ContactFilter& filter) const
{
    QueryBuilder query("phonebook_vw", "phonebook_vw.*");
    if (filter.contactId > 0)
        query.AddWhereEquals("[Id]", filter.contactId);
    if (filter.categoryId > 0)
        query.AddWhereEquals("[CategoryId]", filter.categoryId);
    if (filter.listId > 0)
    {
        query.AddJoin("INNER", "phonebook_member_vw", "[PhonebookId]", "[Id]");
        query.AddWhereEquals("[ListId]", filter.listId, "phonebook_member_vw");
    }
    if (filter.name.size() >= ShortestSearchText)
        query.AddWhereLike("[Name]", filter.name);
    if (filter.company.size() >= ShortestSearchText)
        query.AddWhereLike("[CompanyName]", filter.company);
    if (!query.HasConditions())
        return {};
    query.AddOrderBy("[Name] COLLATE NOCASE");

    std::vector<ContactSummary> contacts;
    for (const DbRecordset& row : m_db.OpenRecordset(query.GetSql()))
    {
        contacts.push_back({.id = row.GetInt("Id"),
                            .name = row.GetString("Name"),
                            .company = row.GetString("CompanyName"),
                            .category = row.GetString("CategoryName"),
                            .jobTitle = row.GetString("JobTitle"),
                            .department = row.GetString("Department"),
                            .note = row.GetString("Note")});
    }
    return contacts;
}

Contact Phonebook::LoadContact(int id) const
{
    const DbRecordset row = m_db.OpenRecordset("SELECT * FROM [phonebook] WHERE [Id] = @Id", {{"@Id", id}});
    if (row.IsEOF())
        return {};

    Contact contact{.id = id,
                    .companyId = row.GetIntOrZero("CompanyId"),
                    .categoryId = row.GetIntOrZero("CategoryId"),
                    .name = row.GetString("Name"),
                    .department = row.GetString("Department"),
                    .jobTitle = row.GetString("JobTitle"),
                    .email = row.GetString("Email"),
                    .address = row.GetString("Address"),
                    .ext = row.GetString("Ext"),
                    .roomNo = row.GetString("RoomNo"),
                    .note = row.GetString("Note")};
    for (const DbRecordset& list : m_db.OpenRecordset(
             "SELECT [ListId] FROM [phonebook_list_rel] WHERE [PhonebookId] = @Id ORDER BY [ListId]", {{"@Id", id}}))
        contact.listIds << list.GetInt("ListId");
    return contact;
}

int Phonebook::SaveContact(const Contact& contact)
{
    DbTransaction transaction(m_db);
    const int id = SaveRecord(m_db, "phonebook", contact.id,
                              {{"@Name", contact.name},
                               {"@Department", contact.department},
                               {"@JobTitle", contact.jobTitle},
                               {"@Email", contact.email},
                               {"@Address", contact.address},
                               {"@Ext", contact.ext},
                               {"@RoomNo", contact.roomNo},
                               {"@Note", contact.note},
                               {"@CategoryId", IdOrNull(contact.categoryId)},
                               {"@CompanyId", IdOrNull(contact.companyId)}});
    m_db.Run("p_clear_phonebook_lists", {{"@PhonebookId", id}});
    for (const int listId : contact.listIds)
        m_db.Run("p_ins_phonebook_list_rel", {{"@PhonebookId", id}, {"@ListId", listId}});
    transaction.Commit();
    return id;
}

void Phonebook::DeleteContact(int id)
{
    m_db.Run("p_del_phonebook", {{"@Id", id}});
}

Company Phonebook::LoadCompany(int id) const
{
    const DbRecordset row = m_db.OpenRecordset("SELECT * FROM [company] WHERE [Id] = @Id", {{"@Id", id}});
    if (row.IsEOF())
        return {.id = id};
    return {.id = id,
            .name = row.GetString("Name"),
            .country = row.GetString("Country"),
            .city = row.GetString("City"),
            .email = row.GetString("Email"),
            .address = row.GetString("Address"),
            .web = row.GetString("Web"),
            .note = row.GetString("Note")};
}

int Phonebook::SaveCompany(const Company& company)
{
    return SaveRecord(m_db, "company", company.id,
                      {{"@Name", company.name},
                       {"@Country", company.country},
                       {"@City", company.city},
                       {"@Email", company.email},
                       {"@Address", company.address},
                       {"@Web", company.web},
                       {"@Note", company.note}});
}

int Phonebook::SaveName(Grouping grouping, int id, const QString& name)
{
    const QString table = grouping == Grouping::Category ? "phonebook_category" : "phonebook_list";
    if (id <= 0)
        return SaveRecord(m_db, table, id, {{"@Name", name}});
    m_db.Run("p_upd_" + table + "_name", {{"@Id", id}, {"@Name", name}});
    return id;
}

} // namespace velmora::phonebook
