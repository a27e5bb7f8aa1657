#pragma once

#include "tools/base/DialSettings.h"
#include "tools/base/VLMConnectionManager.h"
#include "tools/base/VLMProfile.h"

namespace velmora {

/// What tells one program's files from another's.
struct ProgramFiles
{
    /// "pbxapp.ini"
    QString profileName;
    /// "pbxapp", the folder under "ErrorLog".
    QString logName;
    /// Whether the profile and the log are the user's own or the installation's.
    bool perUser = false;
    /// Without the file, the program runs on its defaults.
    bool profileIsOptional = false;
};

/// What every program has: its folders, profiles and log, and after logon its user and the dialling settings.
/// A program derives from it to read its own settings. It belongs to the main thread.
class CAppEnvironment
{
public:
    CAppEnvironment() = default;
    virtual ~CAppEnvironment();
    Q_DISABLE_COPY_MOVE(CAppEnvironment)

    /// Finds the folders (VLMSettings has them from then on), reads both profiles and starts the log. Throws the text
    /// that the program shows before it ends.
    void Init(const ProgramFiles& files);
    /// Logs on with the "connection" section of `profile` (`DbProfile` or `Profile`), saves what the logon changed in
    /// it, and calls `LoadDbSettings`. Without `dialogs` it is a service's logon. `ConnectionManager` says why it
    /// failed; a failure after the logon itself throws.
    VLMConnectionManager::Result Logon(VLMProfile& profile, ProgramAccess access, ILogonDialogs* dialogs);
    /// Reads the dialling settings, then `LoadDbData`. Call it again when `settings` has changed.
    void LoadDbSettings();
    /// Logs out and closes the log.
    void Shutdown();

    /// Each with a trailing slash.
    QString ProgramDir() const;
    QString DataDir() const;
    QString ConfigDir() const { return DataDir() + "config/"; }
    QString SettingsDir() const { return DataDir() + "settings/"; }
    QString UserDir() const;
    QString UserSettingsDir() const { return UserDir() + "settings/"; }
    const QString& LogDir() const { return m_logDir; }

    /// "settings/db.ini" of the data folder.
    VLMProfile& DbProfile() { return m_dbProfile; }
    /// The program's own profile.
    VLMProfile& Profile() { return m_profile; }
    /// The section "misc" of the program's profile, in memory.
    QString GetMiscParam(const QString& key);
    void SetMiscParam(const QString& key, const QString& value);

    VLMConnectionManager& ConnectionManager() { return m_connectionManager; }
    const VLMUser& User() const { return m_connectionManager.User(); }
    int GetUserId() const { return User().Id(); }
    const DialSettings& Dialing() const { return m_dialing; }

protected:
    /// Called by `Init` once both profiles are read.
    virtual void LoadProfileSettings() {}
    /// Called by `LoadDbSettings`.
    virtual void LoadDbData() {}

private:
    QString m_logDir;
    VLMProfile m_dbProfile;
    VLMProfile m_profile;
    VLMConnectionManager m_connectionManager;
    DialSettings m_dialing;
};

/// Saves a profile that has changed. For settings whose loss must not stop the program: a failure is logged, and false.
bool SaveProfileOrLog(VLMProfile& profile);

} // namespace velmora
