#include "tools/base/VLMUser.h"

#include "common/Exception.h"
#include "common/db/DbConnection.h"
#include "common/db/SqlText.h"
#include "tools/base/UserPassword.h"

namespace velmora {

namespace {

std::set<int> ReadRights(DbConnection& db, const QString& table, const QString& column, int userId)
{
    std::set<int> rights;
    const QString sql = QString("SELECT %1 FROM %2 WHERE [UserId] = @UserId").arg(SqlName(column), SqlName(table));
    for (const DbRecordset& row : db.OpenRecordset(sql, {{"@UserId", userId}}))
        rights.insert(row.GetInt(0));
    return rights;
}

} // namespace

void VLMUser::Init(DbConnection& db, const QString& login, const QString& password)
{
    *this = {};

    // A login may be typed in any case; of two that differ only so, the exact one is meant.
    const DbRecordset row = db.OpenRecordset("SELECT * FROM [user] WHERE [Login] = @Login COLLATE NOCASE "
                                             "ORDER BY CASE WHEN [Login] = @Login THEN 0 ELSE 1 END, [Id]",
                                             {{"@Login", login}});
    if (row.IsEOF() || !CheckUserPassword(db, row.GetString("Login"), password))
        throw VLMCommonException(WrongPasswordText);

    VLMUser user;
    user.m_id = row.GetInt("Id");
    user.m_enterpriseId = row.GetInt("EnterpriseId");
    user.m_departmentId = row.GetInt("DepartmentId");
    user.m_abonentId = row.GetInt("AbonentId");
    user.m_functions = ReadRights(db, "user_function", "AccessFunctionId", user.m_id);
    user.m_reports = ReadRights(db, "user_report", "ReportId", user.m_id);
    user.m_refbooks = ReadRights(db, "user_refbook", "AccessRefbookId", user.m_id);
    *this = std::move(user);
}

bool VLMUser::CheckAccessRigths(AccessObjectType type, int groupId, int objectId) const
{
    switch (type)
    {
    case AccessObjectType::Function:
        return m_functions.contains(AllFunctions) || m_functions.contains(objectId);
    case AccessObjectType::Report:
        return groupId != 0 || m_reports.contains(AllReports) || m_reports.contains(objectId);
    case AccessObjectType::Refbook:
        return groupId == 0 || m_refbooks.contains(AllRefbooks) || m_refbooks.contains(groupId);
    }
    return false;
}

bool VLMUser::HasFunction(int accessFunction) const
{
    return CheckAccessRigths(AccessObjectType::Function, 0, accessFunction);
}

} // namespace velmora
