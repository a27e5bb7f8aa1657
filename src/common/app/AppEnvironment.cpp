#include "common/app/AppEnvironment.h"

#include "common/Exception.h"
#include "common/FileLogger.h"
#include "common/Files.h"
#include "common/db/DbHelper.h"
#include "tools/base/VLMSettings.h"

namespace velmora {

namespace {

constexpr const char* MiscSection = "misc";

VLMProfile ReadProfile(const QString& path)
{
    VLMProfile profile;
    if (!profile.Init(path))
        throw VLMCommonException(QString("Ошибка чтения профайла '%1'").arg(path));
    return profile;
}

} // namespace

CAppEnvironment::~CAppEnvironment()
{
    Shutdown();
}

void CAppEnvironment::Init(const ProgramFiles& files)
{
    VLMSettings::Init(ProgramDir(), FindUserDir(), FindExistingDataDir(ProgramDir()));

    // A service's account has no home, and nothing of a service lies in one.
    if (files.perUser)
    {
        CreateDirPath(UserSettingsDir());
        if (!CopyDirFiles(ProgramDir() + "def_settings", UserSettingsDir()))
            throw VLMCommonException(
                QString("Ошибка копирования директории def_settings в '%1'").arg(UserSettingsDir()));
    }

    m_logDir = (files.perUser ? UserDir() : DataDir()) + "ErrorLog/" + files.logName + u'/';
    try
    {
        CreateDirPath(m_logDir);
    }
    catch (const VLMCommonException& error)
    {
        // The log makes its folder once there is room; the program is needed before that, to show the full disk.
        if (!IsNoRoom(error.GetCode()))
            throw;
    }

    m_dbProfile = ReadProfile(SettingsDir() + "db.ini");
    const QString profilePath = (files.perUser ? UserSettingsDir() : SettingsDir()) + files.profileName;
    m_profile = files.profileIsOptional && !FileExists(profilePath) ? VLMProfile() : ReadProfile(profilePath);
    LoadProfileSettings();

    if (QString reason; !CreateFileLogger(m_logDir, &reason))
        throw VLMCommonException("Ошибка инициализации объекта FileLogger: " + reason);
}

VLMConnectionManager::Result CAppEnvironment::Logon(VLMProfile& profile, ProgramAccess access, ILogonDialogs* dialogs)
{
    const auto result = m_connectionManager.Logon(profile, DataDir(), access, dialogs);
    if (result == VLMConnectionManager::Result::Connected)
    {
        SaveProfileOrLog(profile);
        LoadDbSettings();
    }
    return result;
}

void CAppEnvironment::LoadDbSettings()
{
    m_dialing = DialSettings::Load(DbGetConnection());
    LoadDbData();
}

void CAppEnvironment::Shutdown()
{
    m_connectionManager.Logout();
    if (!std::exchange(m_logDir, {}).isEmpty())
        ReleaseFileLogger();
}

QString CAppEnvironment::ProgramDir() const
{
    return VLMSettings::ProgramDir();
}

QString CAppEnvironment::DataDir() const
{
    return VLMSettings::DataDir();
}

QString CAppEnvironment::UserDir() const
{
    return VLMSettings::UserDir();
}

QString CAppEnvironment::GetMiscParam(const QString& key)
{
    m_profile.SetSection(MiscSection);
    return m_profile.GetParam(key);
}

void CAppEnvironment::SetMiscParam(const QString& key, const QString& value)
{
    m_profile.SetSection(MiscSection);
    m_profile.SetParam(key, value);
}

bool SaveProfileOrLog(VLMProfile& profile)
{
    try
    {
        if (profile.IsModified())
            profile.Save();
        return true;
    }
    catch (const VLMCommonException& error)
    {
        LogError(u"Settings", error);
        return false;
    }
}

} // namespace velmora
