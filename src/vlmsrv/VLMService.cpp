#include "vlmsrv/VLMService.h"

#include "common/Exception.h"
#include "common/FileLogger.h"
#include "common/app/AppEnvironment.h"
#include "common/app/WatchDog.h"
#include "common/db/DbHelper.h"

namespace velmora::server {
namespace {

constexpr QStringView LogSource = u"VLMService";

void LogFailureOf(const std::function<void()>& step)
{
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        LogError(LogSource, error);
        throw;
    }
}

} // namespace

VLMService::VLMService(ServiceMode mode)
    : m_mode(mode)
{}

VLMService::~VLMService()
{
    Shutdown();
}

void VLMService::Init()
{
    if (!IsLoggedIn())
        LogFailureOf([this] { LogOn(); });
}

void VLMService::LogOn()
{
    // What a failed attempt has left must let go of the log first.
    m_environment.reset();
    m_environment = std::make_unique<CAppEnvironment>();
    m_environment->Init({.profileName = "sniffer.ini", .logName = "vlmsrv"});
    LogMessage(LogSource, u"init...");

    if (m_environment->Logon(m_environment->DbProfile(), ProgramAccess::CallServer, nullptr) !=
        VLMConnectionManager::Result::Connected)
        throw VLMCommonException(m_environment->ConnectionManager().ErrorMessage());
    m_watchDog = std::make_unique<WatchDog>();
    LogMessage(LogSource, u"init OK");
}

bool VLMService::Shutdown()
{
    if (!IsLoggedIn())
        return true;

    LogMessage(LogSource, u"shutdown...");
    Stop();
    if (!m_connections.WaitForClosed(CloseLimit))
    {
        LogMessage(LogSource, u"Истекло время ожидания закрытия соединений.");
        return false;
    }
    if (LinesLeftUnread() > 0)
        LogMessage(LogSource,
                   QString("Остановка не дождалась конца данных: не прочитано строк: %1.").arg(LinesLeftUnread()));
    m_watchDog.reset();
    LogMessage(LogSource, u"stopped");
    m_environment.reset();
    return true;
}

void VLMService::Connect(const QString& login, const QString& password)
{
    if (m_controller)
    {
        throw VLMCommonException(
            QString("К серверу уже подключен пользователь %1. Несколько подключений одновременно не допускаются.")
                .arg(*m_controller));
    }
    CheckAccessRights(login, password);
    m_controller = login;
}

void VLMService::CheckAccessRights(const QString& login, const QString& password) const
{
    if (!IsLoggedIn())
        throw VLMCommonException(NotInitializedText);

    VLMUser user;
    user.Init(DbGetConnection(), login, password);
    if (!user.MayRun(ProgramAccess::CallServer))
        throw VLMCommonException(NoRightToRunText);
}

void VLMService::Disconnect()
{
    m_controller.reset();
    if (!IsService())
        Shutdown();
}

void VLMService::Start()
{
    const bool isRunning = !DevConnections().empty();
    if (isRunning && IsService())
        return;
    if (isRunning || !m_connections.WaitForClosed(0s))
        throw VLMCommonException("Еще не все соединения закрыты. Подождите немного и повторите попытку запуска.");

    LogFailureOf([this] {
        if (!IsLoggedIn())
            throw VLMCommonException(NotInitializedText);
        DbGetConnection().Run("p_update_pbx_call_AbonentId");
        m_connections.Load(m_environment->DataDir() + "device");
    });
}

void VLMService::Stop()
{
    m_connections.CloseConnections();
}

void VLMService::Restart()
{
    Stop();
    if (!m_connections.WaitForClosed(CloseLimit))
        throw VLMCommonException("Истекло время ожидания закрытия соединений. Запустите сервер вручную.");
    Start();
}

} // namespace velmora::server
