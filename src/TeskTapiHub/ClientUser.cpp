#include "TeskTapiHub/ClientUser.h"

#include "common/Exception.h"
#include "common/Text.h"
#include "common/db/DbConnection.h"

namespace velmora::hub {

ClientUser ReadAccessParams(DbConnection& db, const QString& login, const QString& password)
{
    ClientUser user{.login = login};
    user.account.Init(db, login, password);
    if (!user.account.MayRun(ProgramAccess::CtiClient))
        throw VLMCommonException(NoRightToRunText);

    const DbParam id{"@Id", user.account.Id()};
    user.ext = db.OpenRecordset("SELECT [Ext] FROM [user] WHERE [Id] = @Id", {id}).GetString(0).trimmed();
    for (const DbRecordset& row : db.OpenRecordset(
             "SELECT [AccessFunctionId] FROM [user_function] WHERE [UserId] = @Id ORDER BY [AccessFunctionId]", {id}))
        AppendWithSeparator(user.accessFunctions, QString::number(row.GetInt(0)), u",");
    return user;
}

std::optional<QStringList> ReadWatchedLines(DbConnection& db, const VLMUser& user)
{
    for (const auto& [column, id] : {std::pair{"AbonentId", user.AbonentId()},
                                     {"DepartmentId", user.DepartmentId()},
                                     {"EnterpriseId", user.EnterpriseId()}})
    {
        if (id <= 0)
            continue;
        QStringList lines;
        const QString assigned = QString("SELECT [_Ext] FROM [ext_assignment_vw] WHERE [%1] = @Id ORDER BY [_Ext]");
        for (const DbRecordset& row : db.OpenRecordset(assigned.arg(column), {{"@Id", id}}))
            lines << row.GetString(0);
        for (const DbRecordset& row : db.OpenRecordset(
                 "SELECT [LineName] FROM [user_cti_line] WHERE [UserId] = @Id ORDER BY [Id]", {{"@Id", user.Id()}}))
            lines << row.GetString(0);
        return lines;
    }
    return std::nullopt;
}

} // namespace velmora::hub
