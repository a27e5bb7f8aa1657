#pragma once

#include "desk/query/CallCriteria.h"

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::desk {

class CCallQuery;

/// The named filters that one user of one program sees: the shared ones and the user's own.
class SavedFilters
{
public:
    enum class Owner
    {
        Everybody,
        User,
    };

    SavedFilters(DbConnection& db, int userId, int appId);

    /// By name.
    std::vector<Choice> List(Owner owner) const;
    /// The id of the filter with this name, the user's own before a shared one; 0 when there is none.
    int FindByName(const QString& name) const;

    /// Replaces the query's criteria, without notifying. A filter that is gone asks for nothing.
    void LoadFilter(int id, CCallQuery& query) const;
    void SaveFilter(const CCallQuery& query, const QString& name, Owner owner);
    /// The filter keeps its name and owner.
    void OverwriteFilter(const CCallQuery& query, int id);
    void DeleteFilter(int id);

private:
    int OwnerId(Owner owner) const;

    DbConnection& m_db;
    int m_userId;
    int m_appId;
};

} // namespace velmora::desk
