#pragma once

#include "common/db/DbAddress.h"
#include "tools/base/VLMUser.h"

namespace velmora {

class VLMConnectionManager;
class VLMProfile;

/// The schema version that these programs work with.
inline constexpr const char* SchemaVersion = "2.81";

/// "AppVersionMaj.AppVersionMin" of `settings`.
QString ReadSchemaVersion(DbConnection& db);
/// A profile's `DBName` as an address's name: a relative file lies under the data folder, for which "AppData\" also
/// stands.
QString ResolveDbName(const QString& dbName, const QString& dataDir);

/// The questions of an interactive logon. Each is true when it ended with OK.
class ILogonDialogs
{
public:
    virtual ~ILogonDialogs() = default;

    /// Sets the manager's `DbName`.
    virtual bool SelectDb(VLMConnectionManager& manager) = 0;
    /// Ends with OK only after a successful `TryLogon`.
    virtual bool EnterPassword(VLMConnectionManager& manager) = 0;
};

/// Logs the process on to the call database: afterwards every thread has its `DbGetConnection`.
///
/// It keeps its choices in the section "connection" of a profile, in memory; saving the file is the owner's business.
class VLMConnectionManager
{
public:
    enum class Result
    {
        Connected,
        /// The user gave up: end without a message.
        Cancelled,
        /// `ErrorMessage` says why.
        Failed,
    };

    /// Without `dialogs` it is a service's logon: the saved password or nothing. The profile must outlive the manager.
    Result Logon(VLMProfile& profile, const QString& dataDir, ProgramAccess access, ILogonDialogs* dialogs);
    /// One attempt of the login dialog. Only a successful one changes the profile. A password that can't be saved does
    /// not fail it, but leaves `Autologon` off.
    bool TryLogon(const QString& login, const QString& password, bool remember);
    /// Opens the calling thread's connection anew and checks the schema version; other threads are not disturbed.
    /// The user is not checked again.
    bool Reconnect();
    void Logout();

    /// Changes the logged-on user's password, and the saved one if there is one. Throws. False when the new password
    /// can't be saved, so that automatic logon is now off.
    bool ChangePassword(const QString& newPassword);

    const VLMUser& User() const { return m_user; }
    int UserId() const { return m_user.Id(); }
    const QString& Login() const { return m_login; }
    const QString& Password() const { return m_password; }
    const QString& DbName() const { return m_dbName; }
    void SetDbName(const QString& dbName);
    bool Autologon() const { return m_autologon; }
    /// Switching it on saves the password; false, and off, when that does not fit the scrambled form.
    bool SetAutologon(bool autologon);
    /// Puts the scrambled password into the profile; false, and no saved password, when it does not fit.
    bool SavePassword();

    /// The last failure.
    QString ErrorMessage() const;

private:
    DbAddress Address(const QString& login, const QString& password) const;
    bool Connect(const QString& login, const QString& password);
    bool ConnectWithSavedPassword(const QString& scrambled);
    QString Recall(const char* key);
    void Remember(const char* key, const QString& value);

    VLMProfile* m_profile = nullptr;
    QString m_dataDir;
    ProgramAccess m_access = ProgramAccess::Desktop;
    QString m_dbName;
    QString m_login;
    QString m_password;
    bool m_autologon = false;
    bool m_connected = false;
    VLMUser m_user;
    QString m_errorMessage;
};

/// What to tell a user whose password `SavePassword` refused.
inline constexpr const char* PasswordNotSavedText =
    "Пароль не сохранен: запомнить можно пароль не длиннее 32 знаков из русских и латинских букв, цифр и знаков "
    "препинания.";

} // namespace velmora
