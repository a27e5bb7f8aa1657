#include "tools/base/VLMConnectionManager.h"

#include "common/Files.h"
#include "common/db/DbException.h"
#include "common/db/DbHelper.h"
#include "tools/base/LogonKeys.h"
#include "tools/base/SavedPassword.h"
#include "tools/base/UserPassword.h"
#include "tools/base/VLMProfile.h"

namespace velmora {

namespace {

constexpr const char* Section = "connection";

void CheckSchemaVersion(DbConnection& db)
{
    // Compared as text, like the upgrade tool does: 2.9 is newer than 2.81.
    const int order = ReadSchemaVersion(db).compare(SchemaVersion);
    if (order < 0)
        throw VLMCommonException("База данных устарела. Вам нужно обновить версию базы данных утилитой <VLMBaseTool>. "
                                 "Если вы используете SQL-версию, запросите обновление в службе техподдержки.");
    if (order > 0)
        throw VLMCommonException("Вы используете устаревшую версию программы. Пожалуйста, установите обновление.");
}

/// Throws the refusal.
VLMUser AuthenticateUser(DbConnection& db, const QString& login, const QString& password, ProgramAccess access)
{
    VLMUser user;
    user.Init(db, login, password);
    if (!user.MayRun(access))
        throw VLMCommonException(NoRightToRunText);
    return user;
}

} // namespace

QString ReadSchemaVersion(DbConnection& db)
{
    const DbRecordset row = db.OpenRecordset("SELECT [AppVersionMaj], [AppVersionMin] FROM [settings]");
    if (row.IsEOF())
        throw VLMCommonException("В базе данных не записан номер ее версии.");
    return row.GetString(0) + u'.' + row.GetString(1);
}

QString ResolveDbName(const QString& dbName, const QString& dataDir)
{
    if (DbKindOf(dbName) != DbKind::Sqlite)
        return dbName;
    const QString path = NormalizePath(dbName);
    const QString alias = "AppData/";
    return ResolvePath(dataDir, path.startsWith(alias) ? path.sliced(alias.size()) : path);
}

VLMConnectionManager::Result VLMConnectionManager::Logon(VLMProfile& profile, const QString& dataDir,
                                                         ProgramAccess access, ILogonDialogs* dialogs)
{
    m_profile = &profile;
    m_dataDir = dataDir;
    m_access = access;
    m_user = {};

    const bool isService = dialogs == nullptr;
    const LogonKeys keys = isService && !Recall(ServiceLogon.login).isEmpty() ? ServiceLogon : LastLogon;
    m_login = Recall(keys.login);
    if (const QString dbName = Recall("DBName"); !dbName.isEmpty())
        m_dbName = dbName;
    m_autologon = isService || profile.GetBoolParam("Autologon");

    if (m_dbName.isEmpty())
    {
        if (isService)
            return Result::Failed;
        if (!dialogs->SelectDb(*this))
            return Result::Cancelled;
    }
    if (m_autologon && ConnectWithSavedPassword(Recall(keys.password)))
        return Result::Connected;
    if (isService)
        return Result::Failed;
    return dialogs->EnterPassword(*this) ? Result::Connected : Result::Cancelled;
}

bool VLMConnectionManager::ConnectWithSavedPassword(const QString& scrambled)
{
    const auto password = scrambled.isEmpty() ? QString() : DecryptPassword(scrambled);
    if (!password)
        m_errorMessage = "Не удалось загрузить пароль.";
    return password && Connect(m_login, *password);
}

bool VLMConnectionManager::Connect(const QString& login, const QString& password)
{
    const DbAddress address = Address(login, password);
    try
    {
        DbConnection db(address);
        CheckSchemaVersion(db);
        m_user = AuthenticateUser(db, login, password, m_access);
    }
    catch (const VLMCommonException& error)
    {
        const auto* dbError = dynamic_cast<const DbException*>(&error);
        const bool refused = dbError && dbError->GetReason() == DbException::Reason::LogonRefused;
        m_errorMessage = refused ? WrongPasswordText : error.GetMessage();
        return false;
    }

    m_login = login;
    m_password = password;
    m_connected = true;
    DbHelperInit(address);
    return true;
}

bool VLMConnectionManager::TryLogon(const QString& login, const QString& password, bool remember)
{
    if (!Connect(login, password))
        return false;

    if (login != Recall(LastLogon.login) && !Recall(LastLogon.password).isEmpty())
    {
        if (Recall(ServiceLogon.login).isEmpty())
        {
            Remember(ServiceLogon.login, Recall(LastLogon.login));
            Remember(ServiceLogon.password, Recall(LastLogon.password));
        }
        Remember(LastLogon.password, {});
    }
    Remember(LastLogon.login, login);
    SetAutologon(remember);
    return true;
}

bool VLMConnectionManager::Reconnect()
{
    try
    {
        if (m_login.isEmpty())
            return false;
        DbHelperInit(Address(m_login, m_password));
        DbConnection& db = DbGetConnection();
        db.Close();
        CheckSchemaVersion(db);
        return m_connected = true;
    }
    catch (const VLMCommonException& error)
    {
        m_errorMessage = error.GetMessage();
        return false;
    }
}

void VLMConnectionManager::Logout()
{
    if (std::exchange(m_connected, false))
        DbHelperRelease();
}

bool VLMConnectionManager::ChangePassword(const QString& newPassword)
{
    SetUserPassword(DbGetConnection(), UserId(), newPassword);
    m_password = newPassword;
    DbHelperInit(Address(m_login, m_password));

    const auto scrambled = EncryptPassword(m_password);
    bool isSaved = true;
    for (const LogonKeys& keys : {LastLogon, ServiceLogon})
    {
        if (Recall(keys.login).compare(m_login, Qt::CaseInsensitive) == 0 && !Recall(keys.password).isEmpty())
        {
            Remember(keys.password, scrambled.value_or(QString()));
            isSaved = scrambled.has_value();
        }
    }
    if (!isSaved)
        SetAutologon(false);
    return isSaved;
}

void VLMConnectionManager::SetDbName(const QString& dbName)
{
    m_dbName = dbName;
    Remember("DBName", dbName);
}

bool VLMConnectionManager::SetAutologon(bool autologon)
{
    m_autologon = autologon && SavePassword();
    Remember("Autologon", m_autologon ? "1" : "0");
    return m_autologon == autologon;
}

bool VLMConnectionManager::SavePassword()
{
    const auto scrambled = EncryptPassword(m_password);
    Remember(LastLogon.password, scrambled.value_or(QString()));
    if (scrambled && m_access == ProgramAccess::CallServer && !Recall(ServiceLogon.login).isEmpty())
    {
        Remember(ServiceLogon.login, {});
        Remember(ServiceLogon.password, {});
    }
    return scrambled.has_value();
}

QString VLMConnectionManager::ErrorMessage() const
{
    return m_errorMessage.isEmpty() ? "Ошибка подключения к базе данных." : m_errorMessage;
}

DbAddress VLMConnectionManager::Address(const QString& login, const QString& password) const
{
    if (DbKindOf(m_dbName) == DbKind::Sqlite)
        return {.name = ResolveDbName(m_dbName, m_dataDir)};
    return {.name = m_dbName, .login = login, .password = password};
}

QString VLMConnectionManager::Recall(const char* key)
{
    if (!m_profile)
        return {};
    m_profile->SetSection(Section);
    return m_profile->GetParam(key);
}

void VLMConnectionManager::Remember(const char* key, const QString& value)
{
    if (!m_profile)
        return;
    m_profile->SetSection(Section);
    m_profile->SetParam(key, value);
}

} // namespace velmora
