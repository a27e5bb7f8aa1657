#include "desk/query/SavedFilters.h"

#include "common/db/DbConnection.h"
#include "desk/query/CallQuery.h"

namespace velmora::desk {

SavedFilters::SavedFilters(DbConnection& db, int userId, int appId)
    : m_db(db)
    , m_userId(userId)
    , m_appId(appId)
{}

int SavedFilters::OwnerId(Owner owner) const
{
    return owner == Owner::User ? m_userId : 0;
}

std::vector<Choice> SavedFilters::List(Owner owner) const
{
    std::vector<Choice> filters;
    for (const DbRecordset& row :
         m_db.OpenRecordset("SELECT [Id], [Name] FROM [md_filter] WHERE [UserId] = @UserId AND [AppId] = @AppId "
                            "ORDER BY [Name] COLLATE NOCASE",
                            {{"@UserId", OwnerId(owner)}, {"@AppId", m_appId}}))
        filters.push_back({row.GetInt("Id"), row.GetString("Name")});
    return filters;
}

int SavedFilters::FindByName(const QString& name) const
{
    return static_cast<int>(m_db.ScalarInt("SELECT [Id] FROM [md_filter] WHERE [Name] = @Name COLLATE NOCASE "
                                           "AND [UserId] IN (0, @UserId) AND [AppId] = @AppId ORDER BY [UserId] DESC",
                                           {{"@Name", name}, {"@UserId", m_userId}, {"@AppId", m_appId}}));
}

void SavedFilters::LoadFilter(int id, CCallQuery& query) const
{
    const DbRecordset row = m_db.OpenRecordset("SELECT [FilterText] FROM [md_filter] WHERE [Id] = @Id", {{"@Id", id}});
    query.Reset();
    if (!row.IsEOF())
        query.ReadFilterText(row.GetString("FilterText"));
}

void SavedFilters::SaveFilter(const CCallQuery& query, const QString& name, Owner owner)
{
    m_db.Run(
        "p_save_filter",
        {{"@FilterText", query.WriteFilterText()}, {"@Name", name}, {"@UserId", OwnerId(owner)}, {"@AppId", m_appId}});
}

void SavedFilters::OverwriteFilter(const CCallQuery& query, int id)
{
    m_db.Run("p_upd_filter", {{"@Id", id}, {"@FilterText", query.WriteFilterText()}});
}

void SavedFilters::DeleteFilter(int id)
{
    m_db.Run("p_del_filter", {{"@Id", id}});
}

} // namespace velmora::desk
