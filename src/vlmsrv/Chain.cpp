#include "vlmsrv/Chain.h"

#include "common/Exception.h"
#include "common/FileLogger.h"
#include "common/db/DbHelper.h"
#include "tools/pipeline/chain/CallChain.h"
#include "tools/pipeline/reporting/VLMFileLog.h"
#include "tools/pipeline/sources/CreateDataSource.h"
#include "tools/pipeline/sources/SourceSettings.h"
#include "vlmsrv/SourceSupervisor.h"

#include <condition_variable>

namespace velmora::server {
namespace {

constexpr QStringView LogSource = u"CChain";
constexpr auto TickPeriod = 1s;

std::unique_ptr<VLMFileLog> OpenErrorLog(int deviceId)
{
    try
    {
        return std::make_unique<VLMFileLog>(deviceId);
    }
    catch (const VLMCommonException& error)
    {
        LogMessage(LogSource, QString("Ошибка инициализации протокола ошибок. " + error.GetMessage()));
        return nullptr;
    }
}

} // namespace

CChain::CChain(int deviceId, VLMProfile profile)
    : m_deviceId(deviceId)
    , m_profile(std::move(profile))
    , m_log(OpenErrorLog(deviceId))
    , m_thread([this](const std::stop_token& stop) { WorkThreadFunc(stop); })
{}

CChain::~CChain() = default;

void CChain::Close()
{
    m_thread.request_stop();
}

bool CChain::WaitUntilEnded(std::chrono::steady_clock::time_point deadline) const
{
    return m_ended.wait_until(deadline) == std::future_status::ready;
}

WorkThreadStatus CChain::GetStatus() const
{
    const std::lock_guard lock(m_mutex);
    return m_source ? m_source->Status() : WorkThreadStatus::NotStarted;
}

ConnectionStatistic CChain::GetStatistic() const
{
    const std::lock_guard lock(m_mutex);
    return m_nodes ? m_nodes->Statistic().GetStatistic() : ConnectionStatistic();
}

VLMDbWriter::Wait CChain::Waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_nodes ? m_nodes->Waiting() : VLMDbWriter::Wait::Nothing;
}

void CChain::ResetStatistic()
{
    const std::lock_guard lock(m_mutex);
    if (m_nodes)
        m_nodes->Statistic().Reset();
}

void CChain::SetSaveRules(const VLMDevice& device)
{
    const std::lock_guard lock(m_mutex);
    m_newSaveRules = device;
}

std::optional<QString> CChain::FoundDateFormat() const
{
    const std::lock_guard lock(m_mutex);
    return m_foundDateFormat;
}

void CChain::WorkThreadFunc(const std::stop_token& stop)
{
    if (m_log)
    {
        try
        {
            CreateObjects();
            Supervise(stop);
        }
        catch (const std::exception& error)
        {
            Report(ErrorText(error));
            LogError(LogSource, error);
        }
        ReleaseObjects();
    }
    m_end.set_value();
}

void CChain::CreateObjects()
{
    if (!m_device.Init(m_deviceId, *m_log))
        Report("Ошибка определения параметров устройства.");

    m_profile.SetSection(DeviceSection);
    const std::optional<ConnectionType> type = ParseProtocol(m_profile.GetParam("Protocol"));
    if (!type)
        Report("Не указан протокол обмена для соединения с устройством.");

    auto source = CreateDataSource(type.value_or(ConnectionType::Com), m_profile, {m_device, *m_log, this});
    auto nodes = std::make_unique<CallChain>(CallChain::Purpose::Connection, *source, m_device, *m_log, *m_log);
    // This thread has no more use for the database, and a server has only so many connections to give.
    DbGetConnection().Close();

    const std::lock_guard lock(m_mutex);
    m_source = std::move(source);
    m_nodes = std::move(nodes);
}

void CChain::Supervise(const std::stop_token& stop)
{
    if (stop.stop_requested())
        return;

    SourceSupervisor supervisor(*m_source, m_device);
    std::mutex mutex;
    std::condition_variable_any stopped;
    std::unique_lock lock(mutex);
    while (!stopped.wait_for(lock, stop, TickPeriod, [&] { return stop.stop_requested(); }))
        supervisor.Check();
}

void CChain::ReleaseObjects()
{
    if (m_source)
    {
        m_source->StopAndWait();
        m_leftUnread = m_source->LinesLeftUnread();
    }

    std::unique_lock lock(m_mutex);
    const auto source = std::move(m_source);
    const auto nodes = std::move(m_nodes);
    lock.unlock();
}

void CChain::Report(const QString& text)
{
    m_log->ReportMessage(LogMessageType::Error, "DeviceConnection", text);
}

/// The reader's thread alone looks at the save rules, so this is where they can change.
void CChain::OnDataReady(const QString& line)
{
    m_rawLines.Add(line);

    const std::lock_guard lock(m_mutex);
    if (!m_newSaveRules)
        return;
    m_device.minDialLength = m_newSaveRules->minDialLength;
    m_device.minDuration = m_newSaveRules->minDuration;
    m_device.minCost = m_newSaveRules->minCost;
    m_device.isSaveIncoming = m_newSaveRules->isSaveIncoming;
    m_device.isSaveOutgoing = m_newSaveRules->isSaveOutgoing;
    m_device.isSaveInternal = m_newSaveRules->isSaveInternal;
    m_device.isCheckUniqueCdr = m_newSaveRules->isCheckUniqueCdr;
    m_newSaveRules.reset();
}

void CChain::OnDateFormatSaved(const QString& format)
{
    const std::lock_guard lock(m_mutex);
    m_foundDateFormat = format;
}

QString GetStatusDescription(WorkThreadStatus status, VLMDbWriter::Wait wait)
{
    switch (wait)
    {
    case VLMDbWriter::Wait::Nothing:
        break;
    case VLMDbWriter::Wait::Room:
        return GetStatusDescription(status) + "\nНет места в базе данных: звонки ждут.";
    case VLMDbWriter::Wait::Database:
        return GetStatusDescription(status) + "\nНет соединения с базой данных: звонки ждут.";
    case VLMDbWriter::Wait::Busy:
        return GetStatusDescription(status) + "\nБаза данных занята: звонки ждут.";
    }
    switch (status)
    {
    case WorkThreadStatus::NotStarted:
        return "Не подключено";
    case WorkThreadStatus::Running:
        return "Online";
    case WorkThreadStatus::Stopped:
        return "Ждет завершения";
    case WorkThreadStatus::Finished:
        return "Отключено";
    case WorkThreadStatus::Broken:
        return "Соединение разорвано.\nВыполняется попытка подключиться...";
    case WorkThreadStatus::Closed:
        return "Соединение закрыто хостом.\nВыполняется попытка подключиться...";
    case WorkThreadStatus::FailedStart:
        return "Ошибка инициализации.\nВыполняется попытка подключиться...";
    case WorkThreadStatus::NoDataTimeout:
        return "Долго нет данных.\nВыполняется попытка переподключиться...";
    }
    return "Неизвестно";
}

} // namespace velmora::server
