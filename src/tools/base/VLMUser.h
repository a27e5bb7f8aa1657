#pragma once

#include <QString>

#include <set>

namespace velmora {

class DbConnection;

enum class AccessObjectType
{
    Function = 1,
    Report = 2,
    Refbook = 3,
};

/// The access functions that let a user start a program.
enum class ProgramAccess
{
    Desktop = 100,
    CallServer = 101,
    CtiClient = 103,
    TapiServer = 104,
};

/// A user of the suite with the rights that were stored at logon. A copyable value.
class VLMUser
{
public:
    /// The rights that stand for every function, every report and every reference book.
    static constexpr int AllFunctions = 10;
    static constexpr int AllReports = 1;
    static constexpr int AllRefbooks = 10;

    /// Checks the password and reads the user through `db`, whoever opened it; on the server database the password is
    /// proved by a brief connection as that login. Throws "Неправильное имя пользователя или пароль." or a DbException,
    /// and is then nobody.
    void Init(DbConnection& db, const QString& login, const QString& password);

    /// -1 for nobody.
    int Id() const { return m_id; }
    /// What the user is restricted to; -1 for no restriction.
    int EnterpriseId() const { return m_enterpriseId; }
    int DepartmentId() const { return m_departmentId; }
    int AbonentId() const { return m_abonentId; }

    /// A function is `objectId`. A report is `objectId` too, but anything with a `groupId` is free. A reference book
    /// is `groupId`, and 0 is free.
    bool CheckAccessRigths(AccessObjectType type, int groupId, int objectId) const;
    bool HasFunction(int accessFunction) const;
    bool MayRun(ProgramAccess program) const { return HasFunction(static_cast<int>(program)); }

private:
    int m_id = -1;
    int m_enterpriseId = -1;
    int m_departmentId = -1;
    int m_abonentId = -1;
    std::set<int> m_functions;
    std::set<int> m_reports;
    std::set<int> m_refbooks;
};

/// The refusals of a logon.
inline constexpr const char* WrongPasswordText = "Неправильное имя пользователя или пароль.";
inline constexpr const char* NoRightToRunText = "Недостаточно прав для запуска этого приложения.";

} // namespace velmora
