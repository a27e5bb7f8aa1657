#include "vlmsrv/bus/ConnectionObjects.h"

#include "common/Exception.h"
#include "common/FileLogger.h"
#include "tools/pipeline/reporting/VLMFileLog.h"
#include "vlmsrv/VLMDevConnection.h"

namespace velmora::server {
namespace {

constexpr auto DeliveryPeriod = 50ms;

/// Exchanges pad their lines with zeros, and a D-Bus text would end at the first.
void RemoveZeros(QString& line)
{
    line.remove(QChar::Null);
}

} // namespace

template <typename Step>
std::invoke_result_t<Step> ConnectionFacet::Answer(Step step) const
{
    try
    {
        return step();
    }
    catch (const std::exception& error)
    {
        LogError(u"VLMService", error);
        sendErrorReply(QDBusError::Failed, ErrorText(error));
        return std::invoke_result_t<Step>();
    }
}

VLMDevice DeviceObject::Load() const
{
    return Answer([this] { return m_connection.LoadDevice(); });
}

void DeviceObject::SaveToDb(const VLMDevice& device)
{
    Answer([&] { m_connection.SaveDevice(device); });
}

bool DeviceObject::IsNeedRestart() const
{
    return m_connection.IsNeedRestart();
}

DataSources SourcesObject::Load() const
{
    return Answer([this] { return m_connection.LoadSources(); });
}

void SourcesObject::Save(const DataSources& sources)
{
    Answer([&] { m_connection.SaveSources(sources); });
}

ConnectionObject::ConnectionObject(VLMDevConnection& connection, QDBusConnection& peer, const QString& path)
    : ConnectionFacet(connection)
    , m_path(path)
    , m_device(connection)
    , m_sources(connection)
{
    peer.registerObject(path, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    peer.registerObject(path + DeviceSubpath, &m_device, QDBusConnection::ExportAllSlots);
    peer.registerObject(path + SourcesSubpath, &m_sources, QDBusConnection::ExportAllSlots);
    connect(&m_delivery, &QTimer::timeout, this, &ConnectionObject::NotifyDataReady);
}

ConnectionObject::~ConnectionObject()
{
    UnadviceEvents();
}

ConnectionState ConnectionObject::State() const
{
    ConnectionState state = m_connection.State();
    state.path.setPath(m_path);
    return state;
}

ConnectionStatistic ConnectionObject::GetStatistic() const
{
    ConnectionStatistic statistic = m_connection.Chain().GetStatistic();
    RemoveZeros(statistic.lastString);
    return statistic;
}

void ConnectionObject::ResetStatistic()
{
    m_connection.Chain().ResetStatistic();
}

void ConnectionObject::ResetErrorCount()
{
    Answer([this] { m_connection.ErrorLog().ResetErrorCount(); });
}

void ConnectionObject::ClearErrorLog()
{
    Answer([this] { m_connection.ErrorLog().Clear(); });
}

void ConnectionObject::PrepareErrorLog()
{
    Answer([this] {
        if (!m_connection.ErrorLog().PrepareForLoad())
            throw VLMCommonException("Не удалось открыть протокол ошибок.");
    });
}

QByteArray ConnectionObject::GetErrorLogBuf()
{
    return Answer([this] { return m_connection.ErrorLog().GetErrorLogBuf(); });
}

void ConnectionObject::AdviceEvents()
{
    m_connection.Chain().RawLines().SetOpen(true);
    m_awaitsAcknowledgement = false;
    m_delivery.start(DeliveryPeriod);
}

void ConnectionObject::UnadviceEvents()
{
    m_connection.Chain().RawLines().SetOpen(false);
    m_delivery.stop();
}

void ConnectionObject::AcknowledgeData()
{
    m_awaitsAcknowledgement = false;
}

void ConnectionObject::NotifyDataReady()
{
    if (m_awaitsAcknowledgement)
        return;
    QStringList lines = m_connection.Chain().RawLines().Take();
    if (lines.isEmpty())
        return;

    std::ranges::for_each(lines, RemoveZeros);
    m_awaitsAcknowledgement = true;
    emit OnDataReady(lines);
}

} // namespace velmora::server
